// A static file server on the loopback address, for the browser test: the folder as a web host
// would serve it. With `compress`, it sends Brotli or gzip when the browser takes them, as a
// compressing host does.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml',
               '.webmanifest': 'application/manifest+json'};

export function serveFolder(folder, {compress = false} = {}) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    // Nothing outside the folder, whatever the request says.
    if (!file.startsWith(root + path.sep) || !fs.statSync(file, {throwIfNoEntry: false})?.isFile()) {
      response.writeHead(404).end();
      return;
    }
    const headers = {'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
                     'Cache-Control': 'no-store'};
    const accepted = request.headers['accept-encoding'] ?? '';
    const encoding = !compress ? null : /\bbr\b/.test(accepted) ? 'br' : /\bgzip\b/.test(accepted) ? 'gzip' : null;
    if (!encoding) {
      response.writeHead(200, headers);
      fs.createReadStream(file).pipe(response);
      return;
    }
    response.writeHead(200, {...headers, 'Content-Encoding': encoding, Vary: 'Accept-Encoding'});
    fs.createReadStream(file).pipe(encoding === 'br' ? zlib.createBrotliCompress() : zlib.createGzip()).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()});
  }));
}
