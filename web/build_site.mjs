// Finishes the page's folder: copies the fonts each language loads, writes manifest.json (raw
// sizes for the progress bar, the fonts per language) and a brotli and a gzip copy of every
// file for the server to send to browsers that take them.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const site = process.argv[2];
if (!site) {
  console.error('usage: build_site.mjs SITE_DIR');
  process.exit(2);
}

// Where the game's label renderer looks for each system font (LabelTextRenderer's fallbacks).
const FONTS = [
  {file: '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc', languages: ['ko', 'ja', 'zhs', 'zht']},
  {file: '/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf', languages: ['th']},
  {file: '/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf', languages: ['hi']},
  {file: '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf', languages: []},
];
const COMPRESSED = /\.(wasm|data|js|html|css|json|ttf|ttc)$/;

fs.mkdirSync(path.join(site, 'fonts'), {recursive: true});
const fonts = [];
for (const font of FONTS) {
  if (!fs.existsSync(font.file)) continue;
  const url = `fonts/${path.basename(font.file)}`;
  const target = path.join(site, url);
  if (!fs.existsSync(target) || fs.statSync(target).mtimeMs < fs.statSync(font.file).mtimeMs) {
    fs.copyFileSync(font.file, target);
  }
  fonts.push({url, path: font.file, languages: font.languages});
}

const sizes = {};
for (const url of ['tessaroo.wasm', 'tessaroo.data', 'tessaroo.js', ...fonts.map((f) => f.url)]) {
  sizes[url] = fs.statSync(path.join(site, url)).size;
}
fs.writeFileSync(path.join(site, 'manifest.json'), JSON.stringify({sizes, fonts}, null, 1));

function listFiles(dir) {
  return fs.readdirSync(dir, {withFileTypes: true}).flatMap((e) =>
    e.isDirectory() ? listFiles(path.join(dir, e.name)) : [path.join(dir, e.name)]);
}

for (const file of listFiles(site).filter((f) => COMPRESSED.test(f))) {
  const stat = fs.statSync(file);
  const outdated = (copy) => !fs.existsSync(copy) || fs.statSync(copy).mtimeMs < stat.mtimeMs;
  if (!outdated(`${file}.br`) && !outdated(`${file}.gz`)) continue;
  const bytes = fs.readFileSync(file);
  fs.writeFileSync(`${file}.br`, zlib.brotliCompressSync(bytes, {params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 9, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}));
  fs.writeFileSync(`${file}.gz`, zlib.gzipSync(bytes, {level: 9}));
}
