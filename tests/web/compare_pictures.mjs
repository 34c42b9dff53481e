// Compares two PNG pictures of the same screen, one drawn natively and one by the web build, and
// fails when more than a small share of their pixels differ visibly. The two builds come from
// different compilers, so soft edges differ by a shade here and there; a shape drawn wrong or not
// at all differs over hundreds of pixels.
//   node tests/web/compare_pictures.mjs NATIVE.png WEB.png [MAX_SHARE]   (default 0.002: 0.2 %)
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

// 8-bit RGB or RGBA, not interlaced: what the game writes.
function decodePng(path) {
  const data = readFileSync(path);
  const signature = [137, 80, 78, 71, 13, 10, 26, 10];
  if (!signature.every((b, i) => data[i] === b)) throw new Error(`${path}: not a PNG file`);
  let width = 0, height = 0, channels = 0;
  const compressed = [];
  for (let at = 8; at < data.length;) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0)
        throw new Error(`${path}: only 8-bit RGB/RGBA pictures without interlacing are read`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      compressed.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) throw new Error(`${path}: unknown filter ${filter}`);
      pixels[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, pixels };
}

const [nativePath, webPath, maxArg] = process.argv.slice(2);
if (!nativePath || !webPath) {
  console.error('usage: node tests/web/compare_pictures.mjs NATIVE.png WEB.png [MAX_SHARE]');
  process.exit(2);
}
const maxShare = maxArg === undefined ? 0.002 : Number(maxArg);
const a = decodePng(nativePath), b = decodePng(webPath);
if (a.width !== b.width || a.height !== b.height) {
  console.error(`pictures: ${a.width}x${a.height} natively, ${b.width}x${b.height} in the web build`);
  process.exit(1);
}
// Visibly different: a colour channel apart by more than this (of 255).
const kVisible = 40;
let differing = 0;
for (let i = 0; i < a.width * a.height; ++i) {
  for (let k = 0; k < 3; ++k) {
    if (Math.abs(a.pixels[i * a.channels + k] - b.pixels[i * b.channels + k]) > kVisible) {
      ++differing;
      break;
    }
  }
}
const share = differing / (a.width * a.height);
const verdict = share <= maxShare ? 'ok' : 'FAILED';
console.log(`pictures: ${verdict}, ${differing} pixels of ${a.width * a.height} differ visibly ` +
  `(${(share * 100).toFixed(3)} %, at most ${(maxShare * 100).toFixed(3)} %): ${webPath}`);
process.exit(share <= maxShare ? 0 : 1);
