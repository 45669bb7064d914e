// Finishes the page's folder: copies the fonts each language loads (the CJK one cut to the
// characters of the game's texts, 19 MB to well under 1 MB), writes manifest.json (raw sizes for
// the progress bar, the fonts per language) and a brotli and a gzip copy of every file for the
// server to send to browsers that take them.
//   node build_site.mjs SITE_DIR RES_DIR
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [site, res] = process.argv.slice(2);
if (!site || !res) {
  console.error('usage: build_site.mjs SITE_DIR RES_DIR');
  process.exit(2);
}

// Where the game's label renderer looks for each system font (LabelTextRenderer's fallbacks).
const FONTS = [
  {file: '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc', languages: ['ko', 'ja', 'zhs', 'zht'], lazy: false,
    subset: true},
  {file: '/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf', languages: ['th'], lazy: true},
  {file: '/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf', languages: ['hi'], lazy: true},
  {file: '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf', languages: [], lazy: true},
];
const COMPRESSED = /\.(wasm|data|js|html|css|json|ttf|ttc)$/;
const TEXTS = /\.(txt|json|plist|xml|csv)$/;

function listFiles(dir) {
  return fs.readdirSync(dir, {withFileTypes: true}).flatMap((e) =>
    e.isDirectory() ? listFiles(path.join(dir, e.name)) : [path.join(dir, e.name)]);
}

// The first face (the one the game opens) with only the characters the game's texts use.
function writeSubset(font, target) {
  const textFile = `${target}.chars.txt`;
  const chars = new Set(listFiles(res).filter((f) => TEXTS.test(f)).flatMap((f) => [...fs.readFileSync(f, 'utf8')]));
  fs.writeFileSync(textFile, [...chars].join(''));
  execFileSync('/usr/bin/python3', ['-m', 'fontTools.subset', font, '--font-number=0', `--text-file=${textFile}`,
    `--output-file=${target}`, '--layout-features=*'], {stdio: 'inherit'});
  fs.rmSync(textFile);
}

fs.mkdirSync(path.join(site, 'fonts'), {recursive: true});
const fonts = [];
for (const font of FONTS) {
  if (!fs.existsSync(font.file)) continue;
  const url = `fonts/${path.basename(font.file)}`;
  const target = path.join(site, url);
  if (font.subset) writeSubset(font.file, target);
  else if (!fs.existsSync(target) || fs.statSync(target).mtimeMs < fs.statSync(font.file).mtimeMs) fs.copyFileSync(font.file, target);
  fonts.push({url, path: font.file, languages: font.languages, lazy: font.lazy});
}

const sizes = {};
for (const url of ['tessaroo.wasm', 'tessaroo.data', 'tessaroo.js', ...fonts.map((f) => f.url)]) {
  sizes[url] = fs.statSync(path.join(site, url)).size;
}
fs.writeFileSync(path.join(site, 'manifest.json'), JSON.stringify({sizes, fonts}, null, 1));

for (const file of listFiles(site).filter((f) => COMPRESSED.test(f))) {
  const stat = fs.statSync(file);
  const outdated = (copy) => !fs.existsSync(copy) || fs.statSync(copy).mtimeMs < stat.mtimeMs;
  if (!outdated(`${file}.br`) && !outdated(`${file}.gz`)) continue;
  const bytes = fs.readFileSync(file);
  fs.writeFileSync(`${file}.br`, zlib.brotliCompressSync(bytes, {params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 9, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}));
  fs.writeFileSync(`${file}.gz`, zlib.gzipSync(bytes, {level: 9}));
}
