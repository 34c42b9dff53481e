// Serves a folder (the browser build) on 127.0.0.1 and prints the page's address.
//   node web/serve.mjs DIR [PORT]      PORT 0 picks a free one; a taken port tries the next ones.
// Only files inside DIR are served; nothing is cached, so a rebuild shows at the next reload.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
  '.ttf': 'font/ttf',
};
const kTries = 20;

// `extra(request, response, url)` may answer a request itself (tests) and return true.
export function startServer(dir, port, onListening, extra = null) {
  const root = resolve(dir);
  const server = createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (extra && extra(request, response, url)) return;
    const path = decodeURIComponent(url.pathname);
    const file = normalize(join(root, path === '/' ? '/voltrex.html' : path));
    let size = -1;
    try {
      if (file.startsWith(root + sep)) {
        const st = statSync(file);
        if (st.isFile()) size = st.size;
      }
    } catch {
      size = -1;
    }
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405).end();
      return;
    }
    if (size < 0) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Content-Length': size,
      'Cache-Control': 'no-store',
    });
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
  });
  let tries = 0;
  server.on('error', (error) => {
    if (error.code === 'EADDRINUSE' && port !== 0 && ++tries < kTries) {
      server.listen(++port, '127.0.0.1');
      return;
    }
    throw error;
  });
  server.on('listening', () => onListening(server, server.address().port));
  server.listen(port, '127.0.0.1');
  return server;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const dir = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] ?? 8080);
  startServer(dir, port, (_server, actual) => {
    console.log(`Voltrex: http://127.0.0.1:${actual}/voltrex.html  (Ctrl+C stops)`);
  });
}
