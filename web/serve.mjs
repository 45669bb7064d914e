// A small static server for the page: one folder, loopback only, the precompressed copy of a
// file when the browser takes it. Prints "serving http://127.0.0.1:PORT/" once listening.
// TESS_PAGE_SETTINGS (JSON) becomes the page's window.tessarooSettings (its servers).
//   node serve.mjs DIR [PORT]      (PORT 0 or none: a free one)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 0);
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.json': 'application/json', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.ttf': 'font/ttf', '.ttc': 'font/collection', '.png': 'image/png',
};

// Only files under root, by their clean path: no "..", no hidden files, no directories.
function fileFor(urlPath) {
  let name;
  try {
    name = decodeURIComponent(urlPath.split('?')[0]);
  } catch (e) {
    return null;
  }
  if (name.endsWith('/')) name += 'index.html';
  const full = path.resolve(root, `.${path.posix.normalize(name)}`);
  if (!full.startsWith(root + path.sep) || path.basename(full).startsWith('.')) return null;
  return fs.existsSync(full) && fs.statSync(full).isFile() ? full : null;
}

function pickEncoding(file, accepted) {
  for (const [token, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (accepted.includes(token) && fs.existsSync(file + suffix)) return {token, file: file + suffix};
  }
  return null;
}

// The page with the deployment's settings before its loader; JSON with "<" escaped stays data.
const settings = process.env.TESS_PAGE_SETTINGS ? JSON.stringify(JSON.parse(process.env.TESS_PAGE_SETTINGS)) : '';
function pageWithSettings(file) {
  const script = `<script>window.tessarooSettings = ${settings.replace(/</g, '\\u003c')};</script>\n`;
  return fs.readFileSync(file, 'utf8').replace('<script src="loader.js">', `${script}<script src="loader.js">`);
}

const server = http.createServer((req, res) => {
  const file = req.method === 'GET' || req.method === 'HEAD' ? fileFor(req.url) : null;
  if (!file) {
    res.writeHead(404, {'Content-Type': 'text/plain'});
    res.end('not found\n');
    return;
  }
  if (settings && file === path.join(root, 'index.html')) {
    const page = pageWithSettings(file);
    res.writeHead(200, {'Content-Type': TYPES['.html'], 'Cache-Control': 'no-cache', 'Content-Length': Buffer.byteLength(page)});
    res.end(req.method === 'HEAD' ? undefined : page);
    return;
  }
  const headers = {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
  const encoded = pickEncoding(file, String(req.headers['accept-encoding'] || ''));
  const sent = encoded ? encoded.file : file;
  if (encoded) {
    headers['Content-Encoding'] = encoded.token;
    headers.Vary = 'Accept-Encoding';
  }
  headers['Content-Length'] = fs.statSync(sent).size;
  res.writeHead(200, headers);
  if (req.method === 'HEAD') res.end();
  else fs.createReadStream(sent).pipe(res);
});

server.listen(port, '127.0.0.1', () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
