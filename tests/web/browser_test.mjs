// The web build in a real browser: Debian's chromium, headless, driven through its DevTools protocol,
// on the site as ./web.sh serves it (tools/web/serve.py: compressed files, cache headers).
// On a phone held sideways it measures the first download and the time to the menu on slow links,
// walks from the menu into every world and back with the browser's back, lets the cow answer, storms the
// farm with ten fingers, compares the picture with the headless program's, loses and restores the WebGL
// context, changes an option and reloads, starts offline, fetches another language's words, and walks
// the quit question to its play-again picture and off the page. A phone held upright and a tablet
// come up too, with a screenshot of each shape; a browser without WebGL 2 gets the refusal page.
//
// node tests/web/browser_test.mjs --site build/web/site --tapland build/release/tapland [--out DIR]
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import CDP from 'chrome-remote-interface';
import { microphoneSwitches, microphoneWav, voicesPoints, voicesWalk } from './voices_walk.mjs';

const options = { site: 'build/web/site', tapland: 'build/release/tapland', out: '', chromium: '/usr/bin/chromium' };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in options) || i + 1 >= process.argv.length) {
    console.error(`browser_test: unknown or incomplete option ${process.argv[i]}`);
    process.exit(2);
  }
  options[key] = process.argv[i + 1];
}
// Scratch (the browser's profile, input scripts) lives apart from the pictures kept with --out, and goes.
const work = fs.mkdtempSync(path.join(os.tmpdir(), `tapland-web-${process.pid}-`));
const out = options.out || path.join(work, 'out');
fs.mkdirSync(out, { recursive: true });

// The device shapes, in CSS pixels with their density.
const devices = {
  phone: { width: 915, height: 412, scale: 2, mobile: true },
  upright: { width: 412, height: 915, scale: 2, mobile: true },
  tablet: { width: 1180, height: 820, scale: 1.5, mobile: true },
};
const worlds = ['GameScene1', 'GameScene2', 'GameScene3', 'GameScene4', 'GameScene5', 'GameScene6'];
const firstDownloadLimit = 3e6;

let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) passes++;
  else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

// --- Where things are: the headless program lists the objects with the screen point a tap uses. ---
let inputs = 0;
function headless(args, script) {
  const all = ['--headless', '--seed', '1', ...args];
  if (script !== undefined) {
    const input = path.join(work, `input-${inputs++}.txt`);
    fs.writeFileSync(input, script);
    all.push('--input', input);
  }
  return execFileSync(options.tapland, all, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}
function objects(args, script) {
  return headless([...args, '--list-objects'], script).split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l));
}
function screenPoints(args, script) {
  const points = {};
  for (const o of objects(args, script)) if (o.screen && o.active) points[o.path] = o.screen;
  return points;
}
function point(points, name) {
  const p = points[name] ?? Object.entries(points).find(([k]) => k.endsWith('/' + name))?.[1];
  if (!p) throw new Error(`the headless program places no '${name}'`);
  return p;
}
const pixels = (d) => `${Math.round(d.width * d.scale)}x${Math.round(d.height * d.scale)}`;
function placesFor(d) {
  // After one frame: the cameras have fitted themselves to the shape.
  const size = ['--size', pixels(d), '--frames', '1'];
  const places = {
    menu: screenPoints(['--scene', 'Menu', ...size]),
    selector: screenPoints(['--scene', 'SceneSelector', ...size]),
    farm: screenPoints(['--scene', 'GameScene6', ...size]),
    quit: screenPoints(['--scene', 'Menu', '--size', pixels(d), '--seconds', '1'], '0.5 back\n'),
  };
  return places;
}
const phone = devices.phone;
const places = placesFor(phone);
const gate = screenPoints(['--scene', 'Menu', '--size', pixels(phone), '--seconds', '1'],
  '0.5 tap-object Canvas/Main/OptionsButton\n');
// The gate's right answer is one of four: each wrong one closes it, so the walk tries them in turn.
const gateWalk = [];
let optionsScript = '';
for (let answer = 1; answer <= 4; answer++) {
  gateWalk.push(point(places.menu, 'Canvas/Main/OptionsButton'), point(gate, `Answer${answer}`));
  optionsScript += `${(0.5 + 0.6 * (answer - 1)).toFixed(1)} tap-object Canvas/Main/OptionsButton\n`;
  optionsScript += `${(0.8 + 0.6 * (answer - 1)).toFixed(1)} tap-object Answer${answer}\n`;
}
const optionsOpen = screenPoints(['--scene', 'Menu', '--size', pixels(phone), '--seconds', '3.5'], optionsScript);
const soundsToggle = point(optionsOpen, 'Canvas/Options/GameScrollPanel/SoundsToggle');
const voices = voicesPoints({ screenPoints, point }, optionsScript, ['--size', pixels(phone)]);
const quitYes = places.quit['Canvas/Quit/Panel/ButtonYes'];

// Upright: everything a sideways 16:9 phone can reach stays on screen, the lock and the selector's
// buttons included (the headless program lays out exactly as the page does).
{
  const wide = { width: 1280, height: 720, scale: 1 };
  const tall = devices.upright;
  const [tw, th] = pixels(tall).split('x').map(Number);
  let missing = [];
  for (const scene of [...worlds, 'SceneSelector']) {
    const onWide = objects(['--scene', scene, '--size', '1280x720', '--frames', '1']);
    // Both lists come in the same order (same scene, seed and frame); names repeat, places pair up.
    const onTall = objects(['--scene', scene, '--size', pixels(tall), '--frames', '1']);
    for (const [i, o] of onWide.entries()) {
      if (!o.active || !o.screen) continue;
      const [x, y] = o.screen;
      if (x < 0 || y < 0 || x > wide.width || y > wide.height) continue;
      const t = onTall[i]?.path === o.path ? onTall[i].screen : null;
      if (!t || t[0] < 0 || t[1] < 0 || t[0] > tw || t[1] > th) missing.push(`${scene}:${o.path}`);
    }
    if (worlds.includes(scene)) {
      const lock = onTall.find((o) => o.path.endsWith('LockButton') && o.screen);
      if (!lock || lock.screen[0] < 0 || lock.screen[0] > tw || lock.screen[1] < 0 || lock.screen[1] > th)
        missing.push(`${scene}: the lock`);
    }
  }
  check(missing.length === 0, `held upright, every target a sideways phone reaches is on screen, the lock too` +
    (missing.length ? `: ${missing.slice(0, 8).join(', ')}` : ''));
}

// The headless program's picture of the farm as it comes up, for the comparison below.
const headlessShot = path.join(out, 'headless-farm.png');
headless(['--scene', 'GameScene6', '--frames', '1', '--size', pixels(phone), '--screenshot', headlessShot]);

// --- The site, served as ./web.sh serves it. ---
let server;
function serve(port) {
  server = spawn('/usr/bin/python3', [path.resolve('tools/web/serve.py'), options.site, String(port), '127.0.0.1'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('the server did not start')), 10000);
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /(http:\/\/\S+\/)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}
// Offline for real: the server stops (a browser's offline emulation does not reach its service worker).
async function stopServing() {
  const gone = new Promise((resolve) => server.once('exit', resolve));
  server.kill();
  await gone;
}
const base = await serve(0);

// The server hands out the site's own files only, compressed, with cache lifetimes by name.
{
  const wasm = fs.readdirSync(options.site).find((f) => /^tapland\.[0-9a-f]{12}\.wasm$/.test(f));
  const got = await fetch(base + wasm, { headers: { 'Accept-Encoding': 'br, gzip' } });
  await got.arrayBuffer();
  check(got.status === 200 && got.headers.get('content-type') === 'application/wasm' &&
    /max-age=31536000/.test(got.headers.get('cache-control') ?? ''),
    `the program comes compressed and kept for a year (${got.headers.get('content-length')} bytes of ` +
    `${fs.statSync(path.join(options.site, wasm)).size})`);
  const page = await fetch(base, { headers: { 'Accept-Encoding': 'gzip' } });
  await page.text();
  check(page.status === 200 && page.headers.get('cache-control') === 'no-cache',
    'the page itself is checked again on every visit');
  const outside = [];
  for (const name of ['../CMakeCache.txt', '..%2fCMakeCache.txt', '../compile_commands.json', 'stage/.staged',
    '.staged', 'tapland.wasm']) {
    const r = await fetch(base + name).catch(() => null);
    if (r && r.status !== 404) outside.push(`${name}: ${r.status}`);
    await r?.arrayBuffer().catch(() => {});
  }
  check(outside.length === 0, `nothing but the site is served${outside.length ? ': ' + outside.join(', ') : ''}`);
}
const url = `${base}index.html`;

const browser = spawn(options.chromium, [
  '--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check', '--mute-audio',
  '--remote-debugging-port=0', '--remote-debugging-address=127.0.0.1', `--user-data-dir=${path.join(work, 'profile')}`,
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
  `--window-size=${phone.width},${phone.height}`,
  ...microphoneSwitches(microphoneWav(path.join(work, 'microphone.wav'))), 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe'] });
const port = await new Promise((resolve, reject) => {
  let text = '';
  const timer = setTimeout(() => reject(new Error('chromium did not open its DevTools port')), 30000);
  browser.stderr.on('data', (chunk) => {
    text += chunk;
    const m = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(text);
    if (m) {
      clearTimeout(timer);
      resolve(Number(m[1]));
    }
  });
  browser.on('exit', (code) => reject(new Error(`chromium ended (${code}): ${text.slice(-2000)}`)));
});

let client;
let device = phone;
const lines = [];
const waiters = [];
function seen(test, from = 0) {
  return lines.slice(from).find(test);
}
function waitFor(what, test, timeoutMs = 20000, from = 0) {
  const found = seen(test, from);
  if (found) return Promise.resolve(found);
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), timeoutMs);
    waiters.push({ test, from, resolve: (line) => { clearTimeout(timer); resolve(line); } });
  });
}
function trace(line) {
  if (typeof line !== 'string' || !line.startsWith('{')) return null;
  try {
    return JSON.parse(line);
  } catch {
    return null;
  }
}
const isScene = (name) => (l) => trace(l)?.kind === 'scene' && trace(l).name === name && trace(l).phase === 'activated';
const isLine = (start) => (l) => l.startsWith(start);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function evaluate(expression) {
  const r = await client.Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
  return r.result.value;
}

// A touch at a game point (the program's pixels, y up), as a finger on the canvas.
async function tap([x, y]) {
  const touchPoints = [{ x: x / device.scale, y: device.height - y / device.scale, id: 0, radiusX: 4, radiusY: 4, force: 1 }];
  await client.Input.dispatchTouchEvent({ type: 'touchStart', touchPoints });
  await sleep(60);
  await client.Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
  await sleep(60);
}
async function back() {
  await evaluate('history.back()');
  await sleep(150);
}
async function useDevice(d) {
  device = d;
  await client.Emulation.setDeviceMetricsOverride({ width: d.width, height: d.height, deviceScaleFactor: d.scale,
    mobile: d.mobile, screenOrientation: d.width > d.height ? { type: 'landscapePrimary', angle: 90 }
      : { type: 'portraitPrimary', angle: 0 } });
}
async function screenshot(name) {
  const shot = await client.Page.captureScreenshot({ format: 'png' });
  fs.writeFileSync(path.join(out, name), Buffer.from(shot.data, 'base64'));
  return shot.data;
}
// Kilobits per second on an emulated link; 0 lifts the emulation.
async function link(kbits, offline = false) {
  await client.Network.emulateNetworkConditions({ offline, latency: kbits ? 40 : 0,
    downloadThroughput: kbits ? (kbits * 1000) / 8 : -1, uploadThroughput: kbits ? (kbits * 1000) / 8 : -1 });
}

let downloaded = 0;
async function open(query, timeoutMs = 90000, scene = 'Menu', loadingShot = '') {
  const from = lines.length;
  downloaded = 0;
  const started = Date.now();
  await client.Page.navigate({ url: url + query });
  if (loadingShot) {
    await sleep(3000);
    await screenshot(loadingShot);
  }
  await waitFor(scene, isScene(scene), timeoutMs, from);
  return { from, menuMs: Date.now() - started, bytes: downloaded };
}

const figures = {};
try {
  client = await CDP({ port, host: '127.0.0.1' });
  const { Page, Runtime, Network } = client;
  Runtime.consoleAPICalled(({ args }) => {
    const text = args.map((a) => a.value ?? a.description ?? '').join(' ');
    lines.push(text);
    for (let i = waiters.length - 1; i >= 0; i--) {
      const w = waiters[i];
      const line = seen(w.test, w.from);
      if (line) {
        waiters.splice(i, 1);
        w.resolve(line);
      }
    }
  });
  Runtime.exceptionThrown(({ exceptionDetails }) => {
    lines.push('exception ' + (exceptionDetails.exception?.description ?? exceptionDetails.text));
  });
  Network.loadingFinished(({ encodedDataLength }) => {
    downloaded += encodedDataLength;
  });
  await Promise.all([Page.enable(), Runtime.enable(), Network.enable()]);
  await client.Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 10 });
  await useDevice(phone);

  // The first visit, as a phone on a 9 Mbit/s link, then on 1.6 Mbit/s with nothing kept.
  await Network.setCacheDisabled({ cacheDisabled: true });
  await Network.setBypassServiceWorker({ bypass: true });
  await link(9000);
  const fast = await open('?seed=1');
  check(fast.bytes <= firstDownloadLimit,
    `the first download before the menu is ${(fast.bytes / 1e6).toFixed(2)} MB compressed (at most 3 MB)`);
  const encodings = await evaluate(`performance.getEntriesByType('resource').map((e) => e.name.split('/').pop() + ' ' +
    e.encodedBodySize + ' ' + e.decodedBodySize)`);
  await link(1600);
  const slow = await open('?seed=1', 180000, 'Menu', 'phone-loading.png');
  await link(0);
  const pictureAt = (run) => Number(/(\d+) ms/.exec(seen(isLine('tapland-page first frame'), run.from) ?? '')?.[1]);
  figures.download = `first download ${(fast.bytes / 1e6).toFixed(2)} MB compressed before the menu; ` +
    `first picture (the splash) ${(pictureAt(fast) / 1000).toFixed(1)} s and ${(pictureAt(slow) / 1000).toFixed(1)} s; ` +
    `menu after ${(fast.menuMs / 1000).toFixed(1)} s at 9 Mbit/s, ${(slow.menuMs / 1000).toFixed(1)} s at 1.6 Mbit/s`;
  figures.files = encodings.filter((e) => /wasm|data|tapland/.test(e)).join('; ');
  const webgl = await evaluate(`(() => { const c = document.getElementById('canvas');
    return c.getContext('webgl2') ? 'webgl2' : 'not webgl2'; })()`);
  check(webgl === 'webgl2', `the game draws with WebGL 2 (${webgl})`);
  const loadingGone = await evaluate(`getComputedStyle(document.getElementById('loading')).opacity`);
  check(loadingGone === '0' || Number(loadingGone) < 0.05, 'the loading screen is gone once the game has drawn');
  const shownAfterDraw = seen(isLine('tapland-page first frame'), slow.from);
  check(!!shownAfterDraw, 'the loading screen stays until the game has drawn its first picture');

  // The walk: from the menu into every world and back with the browser's back.
  await Network.setCacheDisabled({ cacheDisabled: false });
  await Network.setBypassServiceWorker({ bypass: false });
  const run = await open('?seed=1');
  await screenshot('phone-menu.png');
  const beforeAudio = await evaluate('Module.taplandPage.figures().audio');
  await tap(point(places.menu, 'PlayButton'));
  await waitFor('the scene selector', isScene('SceneSelector'), 10000, run.from);
  const afterAudio = await evaluate('Module.taplandPage.figures().audio');
  check(afterAudio === 'running', `sound starts with the first touch (before: ${beforeAudio}, after: ${afterAudio})`);
  // A normal start says nothing loud but the store's missing in-app review, and then what that means.
  const started = lines.slice(run.from);
  const loud = started.filter((l) => /^\[(warning|error|exception)\]/.test(l));
  check(loud.length === 1 && loud[0] === '[error] InAppReview init: NotAvailable' &&
    started.includes('[info] in-app review is not available on this platform; the rating screen is used instead'),
    `a normal start logs only the missing in-app review and what it means (${loud.join(' | ') || 'nothing'})`);
  const walked = [];
  for (const world of worlds) {
    const from = lines.length;
    await tap(point(places.selector, `Play${world}`));
    const inWorld = await waitFor(world, isScene(world), 15000, from).catch(() => null);
    if (!inWorld) break;
    await sleep(800);
    await screenshot(`phone-${world}.png`);
    const backFrom = lines.length;
    await back();
    const backInSelector = await waitFor('the selector again', isScene('SceneSelector'), 15000, backFrom).catch(() => null);
    if (!backInSelector) break;
    walked.push(world);
    await sleep(300);
  }
  check(walked.length === worlds.length, `the selector opens every world and the browser's back comes back (${walked.join(', ')})`);
  {
    const from = lines.length;
    await back();
    const menu = await waitFor('the menu', isScene('Menu'), 10000, from).catch(() => null);
    check(!!menu && (await evaluate('location.href')).startsWith(url), "back in the selector opens the menu, on the page");
  }

  // The farm: the cow, the storm and the picture.
  await open('?seed=1&scene=GameScene6', 90000, 'GameScene6');
  await sleep(1500);
  const beforeCow = lines.length;
  await tap(point(places.farm, 'cow'));
  const moo = await waitFor('the cow\'s sound', (l) => trace(l)?.kind === 'sound' && trace(l).clip === 'Sounds/moo',
    5000, beforeCow).catch(() => null);
  check(!!moo, 'a touch on the cow makes it answer with its sound');

  const stormFrom = await evaluate('Module.taplandPage.figures().frames');
  const stormStart = Date.now();
  for (let step = 0; Date.now() - stormStart < 5000; step++) {
    const touchPoints = [];
    for (let f = 0; f < 10; f++) {
      const a = step * 0.15 + f * 0.628;
      touchPoints.push({ id: f, x: device.width / 2 + Math.cos(a) * (100 + 30 * f),
        y: device.height / 2 + Math.sin(a) * (40 + 15 * f) });
    }
    await client.Input.dispatchTouchEvent({ type: step === 0 ? 'touchStart' : 'touchMove', touchPoints });
    await sleep(16);
  }
  await client.Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
  const storm = await evaluate(`Module.taplandPage.figures(${stormFrom})`);
  const stormSeconds = (Date.now() - stormStart) / 1000;
  const times = storm.recentWorkMs.slice().sort((a, b) => a - b);
  const pick = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))] ?? NaN;
  check(times.length > 0 && pick(1) < 250,
    `the farm keeps running under a ten-finger storm (${times.length} frames in ${stormSeconds.toFixed(1)} s, longest ${pick(1).toFixed(1)} ms)`);
  figures.storm = `farm frame work under ten fingers: median ${pick(0.5).toFixed(2)} ms, 95th percentile ` +
    `${pick(0.95).toFixed(2)} ms, max ${pick(1).toFixed(2)} ms over ${times.length} frames ` +
    `(${(times.length / stormSeconds).toFixed(0)} frames per second, swiftshader)`;

  await open('?seed=1&scene=GameScene6', 90000, 'GameScene6');
  await sleep(300);
  const pageShot = await screenshot('phone-farm.png');
  const compare = (a, b) => evaluate(`(${compareImages.toString()})(${JSON.stringify('data:image/png;base64,' + a)},
    ${JSON.stringify('data:image/png;base64,' + b)})`);
  const headlessData = fs.readFileSync(headlessShot).toString('base64');
  const likeHeadless = await compare(pageShot, headlessData);
  check(likeHeadless.meanDifference < 0.12,
    `the page's picture matches the headless program's (mean difference ${likeHeadless.meanDifference.toFixed(3)} on a 32x18 grid)`);

  // The WebGL context taken away and given back: the game stands still, then draws again and goes on.
  {
    await evaluate(`window.taplandLoser = document.getElementById('canvas').getContext('webgl2')
      .getExtension('WEBGL_lose_context'); !!window.taplandLoser`);
    const from = lines.length;
    await evaluate('window.taplandLoser.loseContext()');
    const lost = await waitFor('the lost context', isLine('tapland-page context lost'), 5000, from).catch(() => null);
    const paused = await waitFor('the pause', isLine('tapland-page game paused'), 5000, from).catch(() => null);
    check(!!lost && !!paused, 'a lost WebGL context pauses the game');
    await sleep(500);
    await evaluate('window.taplandLoser.restoreContext()');
    const remade = await waitFor('the pictures made anew', isLine('tapland-page pictures made anew'), 10000, from)
      .catch(() => null);
    await sleep(800);
    const after = await screenshot('phone-farm-restored.png');
    const same = await compare(after, pageShot);
    const blank = await evaluate(`(${blankness.toString()})(${JSON.stringify('data:image/png;base64,' + after)})`);
    check(!!remade && same.meanDifference < 0.12 && !blank,
      `after the context is back the farm is drawn again (mean difference ${same.meanDifference.toFixed(3)} to before)`);
    const beforeCow2 = lines.length;
    await tap(point(places.farm, 'cow'));
    const again = await waitFor('the cow', (l) => trace(l)?.kind === 'touch' && (trace(l).start ?? []).includes('cow'),
      5000, beforeCow2).catch(() => null);
    check(!!again, 'and the game goes on: the cow takes touches');
  }

  // An option changed in the options screen survives a reload.
  {
    const optionsRun = await open('?seed=1');
    for (const p of gateWalk) await tap(p), await sleep(250);
    await sleep(500);
    await tap(soundsToggle);
    const soundOff = await waitFor('the sound option', (l) => trace(l)?.kind === 'pref' &&
      trace(l).key === 'GlobalSettings.SoundOn' && trace(l).value === 'False', 5000, optionsRun.from).catch(() => null);
    check(!!soundOff, 'the sounds toggle in the options turns sound off');
    const saved = soundOff && await waitFor('the data folder saved', isLine('tapland-page storage saved'), 5000,
      lines.indexOf(soundOff)).catch(() => null);
    check(!!saved, "the change is written to the browser's storage");
    const reload = await open('?seed=1');
    const paused = seen((l) => trace(l)?.kind === 'audio' && trace(l).paused === true, reload.from);
    check(!!paused, 'after the reload the game starts with sound off');
  }

  // Another language's words come when it is chosen, and are kept.
  {
    const from = lines.length;
    await open('?seed=1&language=Polish');
    const arrived = await waitFor('the Polish words', isLine('tapland-page words arrived polish'), 30000, from)
      .catch(() => null);
    check(!!arrived, 'the Polish words arrive when Polish is the language');
    const english = await open('?seed=1&language=English');
    check(!seen(isLine('tapland-page words wanted'), english.from), 'English needs no words beyond the first download');
  }

  // Installable: the manifest is found with its icons; an offline reload starts the game.
  {
    const manifest = await Page.getAppManifest();
    const parsed = JSON.parse(manifest.data || '{}');
    check(!!manifest.url && parsed.name === 'Tapland' && parsed.display === 'fullscreen' &&
      parsed.orientation === 'landscape' && (parsed.icons ?? []).length >= 2 && (manifest.errors ?? []).length === 0,
      `the web app manifest is found (${manifest.url.split('/').pop()}, ${(parsed.icons ?? []).length} icons)`);
    const icon = await evaluate(`fetch('icons/icon-192.png').then((r) => r.status + ' ' + r.headers.get('content-type'))`);
    check(icon === '200 image/png', `the icon is served (${icon})`);
    const worker = await evaluate(`navigator.serviceWorker.ready.then((r) => !!r.active)`);
    check(worker, 'the service worker is active');
    await stopServing();
    await link(0, true);
    const from = lines.length;
    const offline = await open('?seed=1', 60000).catch(() => null);
    check(!!offline, 'offline, a reload starts the game from its kept copy and reaches the menu');
    const polish = await open('?seed=1&language=Polish', 60000).catch(() => null);
    const polishWords = polish && await waitFor('the kept Polish words', isLine('tapland-page words arrived polish'), 10000,
      polish.from).catch(() => null);
    check(!!polishWords, 'offline, the Polish words fetched before are there');
    const italian = await open('?seed=1&language=Italian', 60000).catch(() => null);
    const fallback = italian && await waitFor('the English stand-ins', isLine('tapland-page words of italian not loaded'),
      10000, italian.from).catch(() => null);
    check(!!fallback, 'offline, a language never fetched starts and speaks English meanwhile');
    void from;
    await link(0);
    await serve(new URL(base).port);
  }

  // The quit walk: back in the menu asks, "Yes" shows the play-again picture, which starts the game
  // again without a reload; after another "Yes" a further back leaves the page.
  if (!quitYes) {
    check(false, 'the headless program places the quit screen\'s "Yes"');
  } else {
    await Page.navigate({ url: 'about:blank' });
    await sleep(300);
    const first = await open('?seed=1');
    await evaluate('window.taplandSamePage = true');
    const quitTimes = async (from) => {
      await back();
      const asked = await waitFor('the quit question', (l) => trace(l)?.kind === 'event' &&
        trace(l).NewScreenName === 'QuitPanel', 5000, from).catch(() => null);
      await sleep(400);
      await tap(quitYes);
      const ended = await waitFor('the end', isLine('tapland-page ended'), 5000, from).catch(() => null);
      return { asked, ended };
    };
    const q1 = await quitTimes(first.from);
    const againShown = await evaluate(`getComputedStyle(document.getElementById('again')).display`);
    await screenshot('phone-play-again.png');
    check(!!q1.asked && !!q1.ended && againShown === 'flex',
      'the browser\'s back in the menu asks the quit question, and after "Yes" the play-again picture shows');
    const from = lines.length;
    await tap([device.width * device.scale / 2, device.height * device.scale / 2]);
    const menuAgain = await waitFor('the menu again', isScene('Menu'), 30000, from).catch(() => null);
    check(!!menuAgain && (await evaluate('window.taplandSamePage === true')),
      'the play-again picture starts the game again without a reload');
    const q2 = await quitTimes(lines.length);
    check(!!q2.ended, 'a second quit ends the game again');
    await back();
    await sleep(1000);
    const where = await evaluate('location.href');
    check(where === 'about:blank', `a further back leaves the page (now at ${where})`);
  }

  // The other shapes: upright phone and tablet, each to the menu and into the farm.
  for (const name of ['upright', 'tablet']) {
    const d = devices[name];
    await useDevice(d);
    const at = placesFor(d);
    const shapeRun = await open('?seed=1');
    await sleep(500);
    await screenshot(`${name}-menu.png`);
    const turnShown = await evaluate(`getComputedStyle(document.getElementById('turn')).display`);
    check((name === 'upright') === (turnShown === 'block'),
      `${name}: the turn-the-phone picture ${name === 'upright' ? 'shows' : 'stays away'}`);
    await tap(point(at.menu, 'PlayButton'));
    await waitFor('the scene selector', isScene('SceneSelector'), 10000, shapeRun.from);
    await sleep(500);
    await screenshot(`${name}-selector.png`);
    await tap(point(at.selector, 'PlayGameScene6'));
    const farm = await waitFor('the farm', isScene('GameScene6'), 15000, shapeRun.from).catch(() => null);
    await sleep(1500);
    await screenshot(`${name}-farm.png`);
    const beforeCow = lines.length;
    await tap(point(at.farm, 'cow'));
    const cow = await waitFor('the cow', (l) => trace(l)?.kind === 'touch' && (trace(l).start ?? []).includes('cow'),
      5000, beforeCow).catch(() => null);
    check(!!farm && !!cow, `${name} (${d.width}x${d.height} at ${d.scale}x): menu, selector and farm, the cow answers`);
  }

  // A browser without WebGL 2: the plain refusal, and nothing downloaded for nothing.
  {
    await useDevice(phone);
    const { identifier } = await Page.addScriptToEvaluateOnNewDocument({ source: `
      delete window.WebGL2RenderingContext;
      const plain = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : plain.call(this, kind, ...rest);
      };` });
    const from = lines.length;
    downloaded = 0;
    await Page.navigate({ url: url + '?seed=1' });
    const refused = await waitFor('the refusal', isLine('tapland-page refused'), 10000, from).catch(() => null);
    await sleep(500);
    await screenshot('no-webgl2.png');
    const text = await evaluate(`document.getElementById('refusal-text').textContent`);
    check(!!refused && /WebGL 2/.test(text) && /Chrome/.test(text) && downloaded < 200000,
      `without WebGL 2 the page says so plainly (${(downloaded / 1e3).toFixed(0)} kB downloaded): "${text}"`);
    await Page.removeScriptToEvaluateOnNewDocument({ identifier });
    // And one without WebAssembly tail calls (before 2023): told which versions play, before downloading.
    const noTailCalls = await Page.addScriptToEvaluateOnNewDocument({ source: `
      WebAssembly.validate = () => false;` });
    const from2 = lines.length;
    downloaded = 0;
    await Page.navigate({ url: url + '?seed=1' });
    const refused2 = await waitFor('the refusal', isLine('tapland-page refused'), 10000, from2).catch(() => null);
    await sleep(500);
    const text2 = await evaluate(`document.getElementById('refusal-text').textContent`);
    check(!!refused2 && /newer browser/.test(text2) && /Firefox 121/.test(text2) && downloaded < 200000 &&
      !lines.slice(from2).some((l) => /CompileError/.test(l)),
      `without tail calls the page says which browsers play (${(downloaded / 1e3).toFixed(0)} kB downloaded)`);
    await Page.removeScriptToEvaluateOnNewDocument({ identifier: noTailCalls.identifier });
  }

  // A grown-up's own voice for the cow, recorded through the page's microphone.
  await useDevice(phone);
  await voicesWalk({ client, open, waitFor, seen, tap, trace, isScene, check, sleep, gateWalk, device: phone, lines }, voices);

  const exceptions = lines.filter((l) => l.startsWith('exception'));
  check(exceptions.length === 0, `no script errors${exceptions.length ? ': ' + exceptions.join('; ') : ''}`);

  for (const [what, text] of Object.entries(figures)) console.log(`figures: ${what}: ${text}`);
  console.log(`figures: screenshots in ${options.out || '(none kept; --out DIR keeps them)'}`);
} catch (e) {
  failures++;
  console.log(`FAIL ${e.message}`);
  console.log(lines.slice(-30).join('\n'));
} finally {
  if (client) await client.close().catch(() => {});
  // The profile is removed once the browser has gone: it keeps writing its cache while it shuts down.
  const gone = new Promise((resolve) => {
    if (browser.exitCode !== null || browser.signalCode !== null) resolve();
    else browser.once('exit', resolve);
  });
  browser.kill();
  server?.kill();
  await Promise.race([gone, new Promise((resolve) => setTimeout(resolve, 5000))]);
  fs.rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}
console.log(`browser: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);

// Runs in the page: both pictures shrunk to a 32x18 grid, the mean difference of their colours (0..1).
function compareImages(a, b) {
  const load = (src) => new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => resolve(img);
    img.onerror = () => reject(new Error('cannot decode a picture'));
    img.src = src;
  });
  return Promise.all([load(a), load(b)]).then(([x, y]) => {
    const grid = (img) => {
      const c = document.createElement('canvas');
      c.width = 32;
      c.height = 18;
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, 0, 0, 32, 18);
      return g.getImageData(0, 0, 32, 18).data;
    };
    const p = grid(x);
    const q = grid(y);
    let sum = 0;
    for (let i = 0; i < p.length; i += 4) {
      sum += (Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2])) / (3 * 255);
    }
    return { meanDifference: sum / (p.length / 4) };
  });
}

// Runs in the page: whether a picture is one flat colour (nothing drawn).
function blankness(src) {
  return new Promise((resolve) => {
    const img = new Image();
    img.onload = () => {
      const c = document.createElement('canvas');
      c.width = 32;
      c.height = 18;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0, 32, 18);
      const d = g.getImageData(0, 0, 32, 18).data;
      let spread = 0;
      for (let i = 4; i < d.length; i += 4) spread = Math.max(spread, Math.abs(d[i] - d[0]) + Math.abs(d[i + 1] - d[1]));
      resolve(spread < 10);
    };
    img.onerror = () => resolve(true);
    img.src = src;
  });
}
