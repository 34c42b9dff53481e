// The browser build played in headless Chromium, in real time, with real input events:
//   loader -> (intro) -> map -> battle, an action key, scrap earned, pause -> quit to the map (the
//   game saves), reload the page -> the map shows the same stage and scrap; the page is an installable
//   web app (Chromium finds no installability error) whose service worker keeps the game, so with the
//   network off a reload starts it again; then the same start on a phone-sized touch screen with
//   taps, where the first tap asks for fullscreen and the picture keeps out of the screen's unsafe
//   edges. Any console error fails the run.
//   node --experimental-websocket tests/web/browser_test.mjs [BUILD_DIR] [OUT_DIR]
// Screenshots (loader, map, battle, after reload, phone) go to OUT_DIR (default BUILD_DIR/browser-test).
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { startServer } from '../../web/serve.mjs';
import { launchChromium } from './cdp.mjs';

const build = resolve(process.argv[2] || 'build-web');
const out = resolve(process.argv[3] || join(build, 'browser-test'));
mkdirSync(out, { recursive: true });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  return ok;
}

async function waitFor(what, fn, seconds) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await fn();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await sleep(50);
  }
}

// One page of the game: its dump, its buttons, and input where a player would give it.
class GamePage {
  constructor(session, errors, touch) {
    this.s = session;
    this.errors = errors;
    this.touch = touch;
  }

  async dump() {
    const text = await this.s.evaluate(`(() => {
      if (typeof ccall !== 'function' || typeof FS === 'undefined') return null;
      if (ccall('voltrex_dump_state', 'number', ['string'], ['/browser-test-dump.json']) !== 0) return null;
      return FS.readFile('/browser-test-dump.json', { encoding: 'utf8' });
    })()`);
    return text ? JSON.parse(text) : null;
  }

  async scene() {
    return (await this.dump())?.scene;
  }

  async waitScene(names, seconds = 30) {
    const scene = await waitFor(`scene ${names}`, async () => {
      const now = await this.scene();
      return names.includes(now) ? now : null;
    }, seconds);
    await sleep(400);  // the fade into the new scene
    return scene;
  }

  // The page position of a reachable button's centre; "Name:Component.Operation" or a binding.
  async buttonPoint(what) {
    const dump = await this.dump();
    const entry = (dump?.buttonCenters || []).find(
      (b) => b.button === what || b.button.endsWith(':' + what));
    if (!entry) return null;
    const box = await this.s.evaluate(`(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, pw: c.width, ph: c.height };
    })()`);
    return { x: box.left + (entry.x * box.width) / box.pw, y: box.top + (entry.y * box.height) / box.ph };
  }

  async click(what) {
    const p = await waitFor(`button ${what}`, () => this.buttonPoint(what), 10);
    if (this.touch) {
      const point = [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
      await this.s.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
      await sleep(120);
      await this.s.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    } else {
      await this.s.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: p.x, y: p.y });
      await this.s.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: p.x, y: p.y, button: 'left', buttons: 1, clickCount: 1 });
      await sleep(120);
      await this.s.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: p.x, y: p.y, button: 'left', buttons: 0, clickCount: 1 });
    }
    await sleep(150);
  }

  // A finger pressed at `from`, moved to `to` in steps, lifted there.
  async drag(from, to, steps = 8) {
    const at = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await this.s.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
    for (let i = 1; i <= steps; i++) {
      await sleep(30);
      await this.s.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(i / steps) });
    }
    await this.s.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async key(key, code, keyCode) {
    const base = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    await this.s.send('Input.dispatchKeyEvent', { type: 'keyDown', ...base, text: key.length === 1 ? key : undefined });
    await sleep(100);
    await this.s.send('Input.dispatchKeyEvent', { type: 'keyUp', ...base });
  }

  async screenshot(name) {
    const shot = await this.s.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(join(out, name), Buffer.from(shot.data, 'base64'));
    console.log(`     screenshot ${join(out, name)}`);
  }

  async open(url) {
    await this.s.send('Page.navigate', { url });
    await this.waitRunning();
  }

  // The service worker runs and controls this page, and its cache holds the game.
  async waitKeptForOffline(seconds = 60) {
    return waitFor('the service worker to keep the game', () => this.s.evaluate(`(async () => {
      if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return null;
      const names = (await caches.keys()).filter((n) => n.startsWith('voltrex-'));
      if (names.length !== 1) return null;
      const cache = await caches.open(names[0]);
      return (await cache.match('voltrex.wasm')) ? names[0] : null;
    })()`).catch(() => null), seconds);
  }

  async reload() {
    // Marks the old document, so the wait below cannot mistake it for the reloaded one.
    await this.s.evaluate('window.voltrexBeforeReload = true');
    await this.s.send('Page.reload', {});
    await this.waitRunning();
  }

  async waitRunning() {
    // While the page (re)loads there may be no document to ask for a moment.
    await waitFor('the game to start', () => this.s.evaluate(
      "!window.voltrexBeforeReload && document.readyState === 'complete' && document.body.classList.contains('running')")
      .catch(() => false), 60);
  }

  // The saves have reached the browser's storage.
  async waitSaved(seconds = 10) {
    await waitFor('the save to reach IndexedDB', () => this.s.evaluate(
      '!!(window.Module && Module.savesInFlight && !Module.savesInFlight())'), seconds);
  }
}

async function openBrowser(options) {
  const browser = await launchChromium(options);
  const errors = [];
  const lines = [];
  browser.session.on((method, p) => {
    if (method === 'Runtime.consoleAPICalled') {
      const text = p.args.map((a) => a.value ?? a.description ?? '').join(' ');
      lines.push(`${p.type}: ${text}`);
      if (p.type === 'error' || p.type === 'assert') errors.push(text);
    } else if (method === 'Runtime.exceptionThrown') {
      errors.push(p.exceptionDetails.exception?.description || p.exceptionDetails.text);
    } else if (method === 'Log.entryAdded' && p.entry.level === 'error') {
      errors.push(`${p.entry.text} ${p.entry.url || ''}`.trim());
    }
  });
  await browser.session.send('Runtime.enable');
  await browser.session.send('Log.enable');
  await browser.session.send('Page.enable');
  return { browser, errors, lines };
}

// Intro (a new game) or straight to the map; returns at the map.
async function toMap(page) {
  const first = await page.waitScene(['Intro', 'Map']);
  if (first === 'Intro') {
    await page.click('ScreenIntro.Skip');
    await page.waitScene(['Map']);
  }
}

async function desktopRun(url) {
  const { browser, errors, lines } = await openBrowser({ width: 1280, height: 720 });
  const page = new GamePage(browser.session, errors, false);
  try {
    await page.open(url);
    const startScene = await page.scene();
    await page.screenshot('loader.png');
    check(startScene === 'Loader', `the page starts in the loader (saw ${startScene}), no consent pop-up on the web`);
    const platform = (await page.dump()).platform.platform;
    check(platform === 'web', `the page runs as platform "web" (saw ${platform})`);

    const audioState = "(window.Module && Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'";
    const silentAtFirst = await page.s.evaluate(audioState);
    await toMap(page);
    await page.screenshot('map.png');
    check(true, 'the map is reached with mouse clicks');
    const soundAfterClick = await page.s.evaluate(audioState);
    // Headless Chromium may let a page's audio run before any gesture; a browser that holds it back
    // must let it run once the player has clicked.
    check(['suspended', 'running'].includes(silentAtFirst) && soundAfterClick === 'running',
      `the page's sound runs after the first click (before it: ${silentAtFirst}, after: ${soundAfterClick})`);

    await page.click('ScreenMap.Attack');
    await page.waitScene(['Battle']);
    await sleep(3000);  // the dinosaur walks in
    await page.key('1', 'Digit1', 49);
    await sleep(300);
    await page.screenshot('battle.png');
    check((await page.scene()) === 'Battle', 'a battle runs after the attack button and the punch key');

    // Fight until scrap comes in, punching as a player would.
    const earned = await waitFor('scrap from the fight', async () => {
      await page.key('1', 'Digit1', 49);
      const gm = (await page.dump()).gm;
      return gm.scrap > 0 ? gm.scrap : null;
    }, 60);
    check(earned > 0, `the fight earns scrap (${earned})`);

    await page.click('LevelManager.Pause');
    await page.click('ScreenPause.PressQuit');
    await page.waitScene(['Map']);
    await page.waitSaved();
    const before = (await page.dump());
    check(before.prefs.scrap === before.gm.scrap, `back on the map the save holds the scrap (${before.prefs.scrap})`);

    await page.reload();
    await page.screenshot('reload-loader.png');
    await toMap(page);
    await page.screenshot('after-reload.png');
    const after = (await page.dump()).gm;
    check(after.scrap === before.gm.scrap && after.curStage === before.gm.curStage && after.scrap > 0,
      `after a reload the map shows the same stage and scrap (stage ${after.curStage}, scrap ${after.scrap})`);

    // The installable web app: its manifest as the browser reads it, no installability error, and
    // the service worker's cache named by the game's version.
    const cacheName = await page.waitKeptForOffline();
    const version = (await (await fetch(new URL('manifest.webmanifest', url))).json()).version;
    check(cacheName.startsWith(`voltrex-${version}-`), `the service worker keeps the game in ${cacheName} (version ${version})`);
    const manifest = await page.s.send('Page.getAppManifest', {});
    const parsed = JSON.parse(manifest.data || '{}');
    const sizes = (parsed.icons || []).map((i) => i.sizes);
    check(manifest.errors.length === 0 && parsed.display === 'fullscreen' && parsed.orientation === 'landscape' &&
      sizes.includes('192x192') && sizes.includes('512x512') && parsed.theme_color && parsed.background_color,
      `the page's manifest: fullscreen, landscape, icons ${sizes.join(' ')} (errors: ${JSON.stringify(manifest.errors)})`);
    const installability = (await page.s.send('Page.getInstallabilityErrors', {})).installabilityErrors;
    check(installability.length === 0, `Chromium finds no installability error (${JSON.stringify(installability)})`);
    const icon = await page.s.evaluate(`new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve(img.naturalWidth + 'x' + img.naturalHeight);
      img.onerror = () => resolve('none');
      img.src = 'icon-512.png';
    })`);
    check(icon === '512x512', `the manifest's large icon is a 512x512 picture (${icon})`);

    // No network: the server is out of reach, and the game starts again from the worker's cache.
    await page.s.send('Network.enable', {});
    await page.s.send('Network.emulateNetworkConditions',
      { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const reach = await page.s.evaluate(
      "fetch('last-request', { cache: 'no-store' }).then(() => 'reached', () => 'unreachable')");
    check(reach === 'unreachable', `with the network off the server is ${reach}`);
    // That probe's refused request is the one console error this run expects.
    const probe = /ERR_INTERNET_DISCONNECTED .*\/last-request$/;
    errors.splice(0, errors.length, ...errors.filter((e) => !probe.test(e)));
    await page.reload();
    await toMap(page);
    await page.screenshot('offline.png');
    const offline = (await page.dump()).gm;
    check(offline.scrap === before.gm.scrap && offline.curStage === before.gm.curStage,
      `offline a reload starts the game from the service worker's cache, saves and all (scrap ${offline.scrap})`);
    await page.s.send('Network.emulateNetworkConditions',
      { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    // A new build is published (here: the same files under a new cache name): the next visit
    // installs it beside the running game and the old cache goes.
    publishedNext = true;
    await page.reload();
    const next = await waitFor('the new build to replace the old cache', () => page.s.evaluate(
      "caches.keys().then((names) => names.filter((n) => n.startsWith('voltrex-')).join(' '))")
      .then((names) => (names === `${cacheName}-next` ? names : null)).catch(() => null), 60);
    check(next === `${cacheName}-next`, `a newly published build replaces the kept one (${cacheName} -> ${next})`);
  } finally {
    writeFileSync(join(out, 'console-desktop.txt'), lines.join('\n') + '\n');
    await browser.close();
  }
  return errors;
}

// Windows of other shapes than 16:9: the game fills the page (no black bars), and the screen the
// game lays itself out for has the page's shape.
async function shapeRun(url) {
  const errors = [];
  for (const [width, height] of [[1024, 768], [2560, 1080]]) {
    const run = await openBrowser({ width, height });
    const page = new GamePage(run.browser.session, run.errors, false);
    try {
      await page.open(url);
      await page.waitScene(['Intro', 'Map']);
      await sleep(500);  // a frame at the page's size
      const box = await page.s.evaluate(`(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { left: r.left, top: r.top, w: r.width, h: r.height, pageW: innerWidth, pageH: innerHeight };
      })()`);
      const screen = (await page.dump()).platform;
      const fills = Math.abs(box.left) < 0.5 && Math.abs(box.top) < 0.5 && Math.abs(box.w - box.pageW) < 1 &&
        Math.abs(box.h - box.pageH) < 1;
      const shaped = Math.abs(screen.screenWidth / screen.screenHeight - box.pageW / box.pageH) < 0.01;
      await page.screenshot(`shape-${width}x${height}.png`);
      check(fills && shaped, `at ${width}x${height} the game fills the page with no black bars ` +
        `(canvas ${JSON.stringify(box)}, screen ${screen.screenWidth}x${screen.screenHeight})`);
    } finally {
      await run.browser.close();
    }
    errors.push(...run.errors);
  }
  return errors;
}

async function phoneRun(url) {
  const { browser, errors, lines } = await openBrowser({ width: 844, height: 390, mobile: true });
  const page = new GamePage(browser.session, errors, true);
  try {
    // A phone's notch on the left and its rounded corners: the picture keeps inside the safe area.
    const insets = { top: 0, left: 44, right: 34, bottom: 21 };
    await page.s.send('Emulation.setSafeAreaInsetsOverride', { insets });
    await page.open(url);
    const box = await page.s.evaluate(`(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, w: innerWidth, h: innerHeight };
    })()`);
    const within = (a, b) => a >= b - 0.5;
    const exact = (a, b) => Math.abs(a - b) < 1.5;
    check(exact(box.left, insets.left) && exact(box.w - insets.right, box.right) && exact(box.top, insets.top) &&
      exact(box.h - insets.bottom, box.bottom),
      `on a phone the game fills the safe area, no more and no less (${JSON.stringify(box)})`);
    const firstScene = await page.waitScene(['Intro', 'Map']);
    // The first tap asks for the whole screen (and for landscape, which a desktop browser refuses).
    const fullBefore = await page.s.evaluate('!!document.fullscreenElement');
    if (firstScene === 'Intro') {
      await page.click('ScreenIntro.Skip');
      await page.waitScene(['Map']);
    } else {
      await page.click('ScreenCredits.Init');
      await page.click('ScreenCredits.Close');
    }
    const fullAfter = await waitFor('fullscreen after the first tap',
      () => page.s.evaluate('!!document.fullscreenElement'), 5).catch(() => false);
    check(!fullBefore && fullAfter, `on a phone the first tap asks for fullscreen (before ${fullBefore}, after ${fullAfter})`);
    // A drag across the map must not break anything; then a tap starts the battle.
    await page.drag({ x: 200, y: 200 }, { x: 600, y: 220 });
    await page.click('ScreenMap.Attack');
    await page.waitScene(['Battle']);
    await sleep(1500);
    await page.screenshot('phone-battle.png');
    check((await page.scene()) === 'Battle', 'on a phone-sized touch screen taps lead from the intro to a battle');
  } finally {
    writeFileSync(join(out, 'console-phone.txt'), lines.join('\n') + '\n');
    await browser.close();
  }
  return errors;
}

// Once set, the server answers sw.js as a newly published build would: the same worker with a cache
// name of its own.
let publishedNext = false;
function publishRoutes(_request, response, url) {
  if (!publishedNext || url.pathname !== '/sw.js') return false;
  const worker = readFileSync(join(build, 'sw.js'), 'utf8').replace(/const CACHE = '([^']+)'/, "const CACHE = '$1-next'");
  response.writeHead(200, { 'Content-Type': 'text/javascript; charset=utf-8', 'Cache-Control': 'no-store' });
  response.end(worker);
  return true;
}

// The answers of the shared web-request cases (tests/engine/WebCases.hpp), on the page's origin:
// /case/NAME?status=S&hold=0|1&body=B answers as told (a held one never does), /last-request says
// what the last case request brought (its request line and headers).
let lastRequest = '';
const held = [];
function caseRoutes(request, response, url) {
  if (url.pathname === '/web-cases.html') {
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end('<!doctype html><meta charset="utf-8"><title>web cases</title><script src="web_request_cases.js"></script>');
    return true;
  }
  if (url.pathname === '/last-request') {
    response.writeHead(200, { 'Content-Type': 'text/plain' }).end(lastRequest);
    return true;
  }
  if (!url.pathname.startsWith('/case/')) return false;
  const lines = [`${request.method} ${request.url} HTTP/${request.httpVersion}`];
  for (let i = 0; i < request.rawHeaders.length; i += 2) lines.push(`${request.rawHeaders[i]}: ${request.rawHeaders[i + 1]}`);
  lastRequest = lines.join('\r\n') + '\r\n\r\n';
  if (url.searchParams.get('hold') === '1') {
    held.push(response);
    return true;
  }
  response.writeHead(Number(url.searchParams.get('status') || 200), { 'Content-Type': 'text/plain' });
  response.end(url.searchParams.get('body') || '');
  return true;
}

// The browser's transport against the same cases as the native one. Failed loads (404, 503, time-out)
// are expected on this page, so its console is not judged.
async function webRequestRun(base) {
  const { browser, lines } = await openBrowser({ width: 400, height: 300 });
  try {
    await browser.session.send('Page.navigate', { url: `${base}/web-cases.html` });
    const result = await waitFor('the web-request cases', () =>
      browser.session.evaluate('window.voltrexWebCases || null').catch(() => null), 60);
    check(result.failed === 0 && result.passed > 0,
      `the shared web-request cases pass on the browser's fetch (${result.passed} passed, ${result.failed} failed)`);
  } finally {
    writeFileSync(join(out, 'console-web-cases.txt'), lines.join('\n') + '\n');
    await browser.close();
  }
}

let server;
try {
  const port = await new Promise((resolvePort) => {
    server = startServer(build, 0, (_s, p) => resolvePort(p),
      (request, response, url) => publishRoutes(request, response, url) || caseRoutes(request, response, url));
  });
  const base = `http://127.0.0.1:${port}`;
  const url = `${base}/voltrex.html`;
  await webRequestRun(base);
  const errors = [...(await desktopRun(url)), ...(await shapeRun(url)), ...(await phoneRun(url))];
  for (const e of errors) console.log(`     console error: ${e}`);
  check(errors.length === 0, 'no console errors');
} catch (error) {
  check(false, error.message);
  console.log(error.stack);
} finally {
  for (const response of held) response.destroy();
  server?.close();
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
