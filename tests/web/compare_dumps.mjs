// Compares two state dumps field for field, apart from the fields that hold the wall clock (a
// notification's fire time is "now" plus a delay, so two runs a second apart differ there).
//   node tests/web/compare_dumps.mjs NATIVE.json WEB.json
import { readFileSync } from 'node:fs';

const kWallClock = [/^notifications\[\d+\]\.fireTime$/];

function differences(a, b, path, out) {
  if (kWallClock.some((re) => re.test(path))) return out;
  const kind = (v) => (Array.isArray(v) ? 'array' : v === null ? 'null' : typeof v);
  if (kind(a) !== kind(b)) {
    out.push(`${path}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`);
  } else if (kind(a) === 'array') {
    if (a.length !== b.length) out.push(`${path}: ${a.length} entries vs ${b.length}`);
    for (let i = 0; i < Math.min(a.length, b.length); i++) differences(a[i], b[i], `${path}[${i}]`, out);
  } else if (kind(a) === 'object') {
    for (const key of new Set([...Object.keys(a), ...Object.keys(b)])) {
      const at = path ? `${path}.${key}` : key;
      if (!(key in a) || !(key in b)) out.push(`${at}: only in the ${key in a ? 'first' : 'second'} dump`);
      else differences(a[key], b[key], at, out);
    }
  } else if (a !== b) {
    out.push(`${path}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`);
  }
  return out;
}

const [first, second] = process.argv.slice(2).map((f) => JSON.parse(readFileSync(f, 'utf8')));
const found = differences(first, second, '', []);
for (const line of found.slice(0, 40)) console.log(`  differs: ${line}`);
const fields = JSON.stringify(first).length;
console.log(found.length === 0
  ? `dumps: 1 passed, 0 failed (scene ${first.scene}, frame ${first.frame}, ${fields} characters compared)`
  : `dumps: 0 passed, 1 failed (${found.length} differences)`);
process.exit(found.length === 0 ? 0 : 1);
