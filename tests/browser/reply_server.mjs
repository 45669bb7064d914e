// An HTTP server of good and bad replies for the page's HTTP client, on a loopback port of its
// own. The first path segment names the reply; every request is printed as one JSON line.
// Prints "serving http://127.0.0.1:PORT/" once listening.
//   node reply_server.mjs
import http from 'node:http';

const CORS = {'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Headers': '*', 'Access-Control-Allow-Methods': 'GET, POST'};
const OVERSIZED_BYTES = 256 * 1024;

const REPLIES = {
  no: (res) => send(res, 200, 'N'),
  yes: (res) => send(res, 200, 'Y'),
  error: (res) => send(res, 500, 'N'),
  // Bytes that are no answer at all, invalid UTF-8 and NULs among them.
  garbled: (res) => send(res, 200, Buffer.from([0xff, 0xfe, 0x00, 0xc3, 0x28, 0x4e, 0x00, 0x0a])),
  // A readable answer first, then far more than any client here takes.
  oversized: (res) => send(res, 200, Buffer.concat([Buffer.from('N'), Buffer.alloc(OVERSIZED_BYTES, 0x41)])),
  // The answer's first byte, then the connection is cut before the promised length.
  cut: (res) => {
    res.writeHead(200, {...CORS, 'Content-Type': 'text/plain', 'Content-Length': '64'});
    res.write('N');
    setTimeout(() => res.socket.destroy(), 100);
  },
  // Headers, then nothing: the client's read time-out ends it.
  stall: (res) => {
    res.writeHead(200, {...CORS, 'Content-Type': 'text/plain'});
    res.flushHeaders();
  },
};

function send(res, status, body) {
  res.writeHead(status, {...CORS, 'Content-Type': 'text/plain', 'Content-Length': Buffer.byteLength(body)});
  res.end(body);
}

const server = http.createServer((req, res) => {
  const name = req.url.split('/')[1] || '';
  if (req.method === 'OPTIONS') {
    res.writeHead(204, CORS);
    res.end();
    return;
  }
  req.resume();
  req.on('end', () => {
    console.log(JSON.stringify({reply: name, method: req.method, url: req.url}));
    (REPLIES[name] || ((r) => send(r, 404, '')))(res);
  });
});

server.listen(0, '127.0.0.1', () => console.log(`serving http://127.0.0.1:${server.address().port}/`));
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));
