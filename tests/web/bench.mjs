// Frames per second of the row-110 fight (stage 22, level 0: 200 enemies of the last map) in the
// browser build, in headless Chromium, at each window size asked for. The page is started with a
// script and the built-in player, both handed to it through the page's Module before it loads (as a
// debugging console would: nothing a visitor of the page can reach): the script gives the dinosaur
// the row-110 fighter of bench/Row110Fight (gun 14, helmet 12, armour 19 with four times its hit
// points, spells at level 12) and attacks; the built-in player presses every ready action button.
// The frames counted are the page's animation frames, which drive the game's frames one for one.
//   node --experimental-websocket tests/web/bench.mjs BUILD_DIR [SECONDS] WxH...
// Prints one line per size: "WxH fps F" (and what the fight held while it was measured).
import { resolve } from 'node:path';

import { startServer } from '../../web/serve.mjs';
import { launchChromium } from './cdp.mjs';

const build = resolve(process.argv[2] || 'build-web');
const seconds = Number(process.argv[3] || 12);
const sizes = process.argv.slice(4).length ? process.argv.slice(4) : ['1280x720', '1920x1080'];
// The fight fills up for a while before it is measured: the wave creates its enemies over a minute.
const kWarmUpSeconds = Number(process.env.VOLTREX_BENCH_WARMUP || 60);
const kSpellSlots = 10;

const script = [
  'wait-scene Intro 60',
  'set gm.curStage 22',
  'set gm.weapon_id 14',
  'set gm.helmet_id 12',
  'set gm.armor_id 19',
  'set gm.hp_power[19] 18000',
  ...Array.from({ length: kSpellSlots }, (_, i) => `set gm.spell_levels_arr[${i}] 12`),
  'press Skip',
  'wait-scene Map 30',
  'set gm.curLevel 0',
  'press Attack',
  'wait-scene Battle 30',
].join('\n') + '\n';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(what, fn, limit) {
  const deadline = Date.now() + limit * 1000;
  for (;;) {
    const value = await fn().catch(() => null);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out after ${limit} s waiting for ${what}`);
    await sleep(100);
  }
}

// Before the page's own code runs: the arguments and the script file go into its Module.
const hook = `(() => {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get() { return module; },
    set(m) {
      module = m;
      m.arguments = ['--seed', '110', '--autoplay', '--script', '/bench-row110.txt'];
      m.preRun = [].concat(m.preRun || [], [() => FS.writeFile('/bench-row110.txt', ${JSON.stringify(script)})]);
    },
  });
})()`;

const battle = `(() => {
  if (typeof ccall !== 'function') return null;
  if (ccall('voltrex_dump_state', 'number', ['string'], ['/bench-dump.json']) !== 0) return null;
  const d = JSON.parse(FS.readFile('/bench-dump.json', { encoding: 'utf8' }));
  if (!d.battle) return null;
  return { level: d.battle.level_id, state: d.battle.state, alive: d.battle.enemies.length,
           hp: d.battle.player.curHp, canvas: Module.canvas.width + 'x' + Module.canvas.height };
})()`;

// Animation frames over `s` seconds, counted in the page.
const countFrames = (s) => `new Promise((done) => {
  let frames = 0;
  const start = performance.now();
  function tick(now) {
    if (now - start >= ${s * 1000}) { done({ frames, ms: now - start }); return; }
    frames++;
    requestAnimationFrame(tick);
  }
  requestAnimationFrame(tick);
})`;

async function measure(url, size) {
  const [width, height] = size.split('x').map(Number);
  const browser = await launchChromium({ width, height });
  const s = browser.session;
  try {
    await s.send('Page.enable');
    await s.send('Page.addScriptToEvaluateOnNewDocument', { source: hook });
    await s.send('Page.navigate', { url });
    const start = await waitFor('the row-110 fight', async () => {
      const b = await s.evaluate(battle);
      return b && b.state === 'Battle' ? b : null;
    }, 120);
    if (start.level !== 110) throw new Error(`the battle is row ${start.level}, not 110`);
    await sleep(kWarmUpSeconds * 1000);
    const { frames, ms } = await s.evaluate(countFrames(seconds));
    const end = await s.evaluate(battle);
    if (!end || end.state !== 'Battle') throw new Error('the fight ended while it was measured');
    const fps = (frames * 1000) / ms;
    console.log(`${size} fps ${fps.toFixed(1)}   (${frames} frames in ${(ms / 1000).toFixed(1)} s; canvas ` +
      `${end.canvas}; enemies alive ${start.alive} -> ${end.alive})`);
  } finally {
    s.close();
    await browser.close();
  }
}

let server;
let code = 0;
try {
  const port = await new Promise((r) => { server = startServer(build, 0, (_s, p) => r(p)); });
  for (const size of sizes) await measure(`http://127.0.0.1:${port}/voltrex.html`, size);
} catch (error) {
  console.error(`web-bench: ${error.message}`);
  code = 1;
} finally {
  server?.close();
}
process.exit(code);
