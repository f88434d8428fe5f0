// The web build in a real browser: Debian's chromium, headless, driven through its DevTools protocol.
// It serves build/web on a loopback port, walks from the menu into the farm with touches, checks the
// trace lines on the page's console (the cow answers with its sound), changes an option and reloads to
// see it kept, compares a screenshot with the headless program's picture of the same frame, and
// measures the figures of the closing note: download size, time to the first frame, the farm's frame
// time under a ten-finger storm.
//
// node tests/web/browser_test.mjs --page build/web --tapland build/dev/tapland [--out DIR]
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import CDP from 'chrome-remote-interface';
import { microphoneSwitches, microphoneWav, voicesPoints, voicesWalk } from './voices_walk.mjs';

const options = { page: 'build/web', tapland: 'build/dev/tapland', out: '', chromium: '/usr/bin/chromium' };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, '');
  if (!(key in options) || i + 1 >= process.argv.length) {
    console.error(`browser_test: unknown or incomplete option ${process.argv[i]}`);
    process.exit(2);
  }
  options[key] = process.argv[i + 1];
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tapland-web-'));
const out = options.out || work;
fs.mkdirSync(out, { recursive: true });
const width = 1280;
const height = 720;

let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) passes++;
  else failures++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

// --- Where things are: the headless program lists the objects with the screen point a tap uses. ---
function headless(args, script) {
  const input = path.join(work, `input-${Math.random().toString(36).slice(2)}.txt`);
  fs.writeFileSync(input, script ?? '');
  const all = ['--headless', '--seed', '1', ...args];
  if (script !== undefined) all.push('--input', input);
  return execFileSync(options.tapland, all, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
}
function screenPoints(args, script) {
  const points = {};
  for (const line of headless([...args, '--list-objects'], script).split('\n')) {
    if (!line.trim()) continue;
    const o = JSON.parse(line);
    if (o.screen && o.active) points[o.path] = o.screen;
  }
  return points;
}
function point(points, name) {
  const p = points[name] ?? Object.entries(points).find(([k]) => k.endsWith('/' + name))?.[1];
  if (!p) throw new Error(`the headless program places no '${name}'`);
  return p;
}
const menu = screenPoints(['--scene', 'Menu']);
const selector = screenPoints(['--scene', 'SceneSelector']);
const farm = screenPoints(['--scene', 'GameScene6']);
const gate = screenPoints(['--scene', 'Menu', '--seconds', '1'], '0.5 tap-object Canvas/Main/OptionsButton\n');
// The gate's right answer is one of four: each wrong one closes it, so the walk tries them in turn.
const gateWalk = [];
for (let answer = 1; answer <= 4; answer++) {
  gateWalk.push(point(menu, 'Canvas/Main/OptionsButton'), point(gate, `Answer${answer}`));
}
let optionsScript = '';
gateWalk.forEach((_, i) => {
  const name = i % 2 === 0 ? 'Canvas/Main/OptionsButton' : `Answer${i / 2 + 0.5}`;
  optionsScript += `${(0.5 + 0.3 * i).toFixed(1)} tap-object ${name}\n`;
});
const optionsOpen = screenPoints(['--scene', 'Menu', '--seconds', '3'], optionsScript);
const soundsToggle = point(optionsOpen, 'Canvas/Options/GameScrollPanel/SoundsToggle');
const voices = voicesPoints({ screenPoints, point }, optionsScript);

// The headless program's picture of the farm as it comes up, for the comparison below.
const headlessShot = path.join(out, 'headless-farm.png');
headless(['--scene', 'GameScene6', '--frames', '1', '--size', `${width}x${height}`, '--screenshot', headlessShot]);

// --- The page, served on loopback. ---
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
  '.data': 'application/octet-stream' };
const root = path.resolve(options.page);
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  const file = path.resolve(root, '.' + (name === '/' ? '/index.html' : name));
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
    'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/index.html`;

const browser = spawn(options.chromium, [
  '--headless=new', '--no-sandbox', '--no-first-run', '--no-default-browser-check', '--mute-audio',
  '--remote-debugging-port=0', '--remote-debugging-address=127.0.0.1', `--user-data-dir=${path.join(work, 'profile')}`,
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', `--window-size=${width},${height}`,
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
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A touch at a game point (screen pixels, y up), as a finger on the canvas.
async function tap([x, y]) {
  const touchPoints = [{ x, y: height - y, id: 0, radiusX: 4, radiusY: 4, force: 1 }];
  await client.Input.dispatchTouchEvent({ type: 'touchStart', touchPoints });
  await sleep(60);
  await client.Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
  await sleep(60);
}

async function open(query) {
  const from = lines.length;
  const started = Date.now();
  await client.Page.navigate({ url: url + query });
  const first = await waitFor('the first frame', (l) => l.startsWith('tapland-page first frame'), 60000, from);
  return { from, first, started, firstFrameMs: Number(/(\d+) ms/.exec(first)[1]) };
}

try {
  client = await CDP({ port, host: '127.0.0.1' });
  const { Page, Runtime, Emulation, Network } = client;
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
  let downloaded = 0;
  Network.loadingFinished(({ encodedDataLength }) => {
    downloaded += encodedDataLength;
  });
  await Promise.all([Page.enable(), Runtime.enable(), Network.enable()]);
  await Network.setCacheDisabled({ cacheDisabled: true });
  await Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: 1, mobile: true });
  await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 10 });

  // The walk: splash, menu, the selector, the farm, the cow.
  const run = await open('?seed=1');
  const transferred = downloaded;
  await waitFor('the menu', isScene('Menu'), 30000, run.from);
  check(true, `the page loads and the menu comes up (first frame after ${run.firstFrameMs} ms)`);
  const beforeAudio = await Runtime.evaluate({ expression: 'Module.taplandPage.figures().audio', returnByValue: true });
  await tap(point(menu, 'PlayButton'));
  await waitFor('the scene selector', isScene('SceneSelector'), 10000, run.from);
  check(true, 'a touch on the play button opens the scene selector');
  const afterAudio = await Runtime.evaluate({ expression: 'Module.taplandPage.figures().audio', returnByValue: true });
  check(afterAudio.result.value === 'running',
    `sound starts with the first touch (before: ${beforeAudio.result.value}, after: ${afterAudio.result.value})`);
  // A normal start says nothing loud but the store's missing in-app review, and then what that means.
  const started = lines.slice(run.from);
  const loud = started.filter((l) => /^\[(warning|error|exception)\]/.test(l));
  check(loud.length === 1 && loud[0] === '[error] InAppReview init: NotAvailable' &&
    started.includes('[info] in-app review is not available on this platform; the rating screen is used instead'),
    `a normal start logs only the missing in-app review and what it means (${loud.join(' | ') || 'nothing'})`);
  await tap(point(selector, 'PlayGameScene6'));
  await waitFor('the farm', isScene('GameScene6'), 10000, run.from);
  check(true, "a touch on the farm's button opens the farm");
  await sleep(1500);
  const beforeCow = lines.length;
  await tap(point(farm, 'cow'));
  const cowTouch = await waitFor('the touch on the cow',
    (l) => trace(l)?.kind === 'touch' && (trace(l).start ?? []).includes('cow'), 5000, beforeCow).catch(() => null);
  check(!!cowTouch, 'the touch lands on the cow');
  const moo = await waitFor('the cow\'s sound', (l) => trace(l)?.kind === 'sound' && trace(l).clip === 'Sounds/moo',
    5000, beforeCow).catch(() => null);
  check(!!moo, 'the cow answers with its sound');

  // The storm: ten fingers moving over the farm every frame for five seconds.
  await Runtime.evaluate({ expression: 'Module.taplandPage.figures()', returnByValue: true });
  const stormFrom = (await Runtime.evaluate({ expression: 'Module.taplandPage.figures().frames', returnByValue: true }))
    .result.value;
  const stormStart = Date.now();
  let step = 0;
  while (Date.now() - stormStart < 5000) {
    const touchPoints = [];
    for (let f = 0; f < 10; f++) {
      const a = step * 0.15 + f * 0.628;
      touchPoints.push({ id: f, x: width / 2 + Math.cos(a) * (150 + 40 * f), y: height / 2 + Math.sin(a) * (60 + 25 * f) });
    }
    await Input_touch(step === 0 ? 'touchStart' : 'touchMove', touchPoints);
    step++;
    await sleep(16);
  }
  await Input_touch('touchEnd', []);
  const figures = (await Runtime.evaluate({ expression: 'Module.taplandPage.figures()', returnByValue: true })).result.value;
  const stormFrames = figures.frames - stormFrom;
  const recent = figures.recentWorkMs.slice(0, Math.min(stormFrames, figures.recentWorkMs.length)).sort((a, b) => a - b);
  const pick = (q) => recent[Math.min(recent.length - 1, Math.floor(q * recent.length))] ?? NaN;
  const stormSeconds = (Date.now() - stormStart) / 1000;
  check(stormFrames > 0, `the farm keeps running under a ten-finger storm (${stormFrames} frames in ${stormSeconds.toFixed(1)} s)`);

  // The picture: the page's canvas beside the headless program's frame of the farm.
  const shot = await Page.captureScreenshot({ format: 'png' });
  const pageShot = path.join(out, 'page-farm.png');
  fs.writeFileSync(pageShot, Buffer.from(shot.data, 'base64'));
  const headlessData = fs.readFileSync(headlessShot).toString('base64');
  const comparison = (await Runtime.evaluate({
    awaitPromise: true,
    returnByValue: true,
    expression: `(${compareImages.toString()})(${JSON.stringify('data:image/png;base64,' + shot.data)},
                  ${JSON.stringify('data:image/png;base64,' + headlessData)})`,
  })).result.value;
  check(comparison.meanDifference < 0.12,
    `the page's picture matches the headless program's (mean difference ${comparison.meanDifference.toFixed(3)} on a 32x18 grid)`);

  // An option changed in the options screen survives a reload.
  const optionsRun = await open('?seed=1');
  await waitFor('the menu', isScene('Menu'), 30000, optionsRun.from);
  for (const p of gateWalk) await tap(p), await sleep(200);
  await sleep(500);
  await tap(soundsToggle);
  const soundOff = await waitFor('the sound option', (l) => trace(l)?.kind === 'pref' && trace(l).key === 'GlobalSettings.SoundOn' && trace(l).value === 'False',
    5000, optionsRun.from).catch(() => null);
  check(!!soundOff, 'the sounds toggle in the options turns sound off');
  const saved = await waitFor('the data folder saved', (l) => l.startsWith('tapland-page storage saved'), 5000,
    lines.indexOf(soundOff)).catch(() => null);
  check(!!saved, 'the change is written to the browser\'s storage');
  const reload = await open('?seed=1');
  await waitFor('the menu', isScene('Menu'), 30000, reload.from);
  const paused = seen((l) => trace(l)?.kind === 'audio' && trace(l).paused === true, reload.from);
  check(!!paused, 'after the reload the game starts with sound off');

  // A grown-up's own voice for the cow, recorded through the page's microphone.
  await voicesWalk({ client, open, waitFor, seen, tap, trace, isScene, check, sleep, gateWalk, height, lines }, voices);

  const exceptions = lines.filter((l) => l.startsWith('exception'));
  check(exceptions.length === 0, `no script errors${exceptions.length ? ': ' + exceptions.join('; ') : ''}`);

  const size = (f) => fs.statSync(path.join(root, f)).size;
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  console.log(`figures: download ${mb(transferred)} (tapland.wasm ${mb(size('tapland.wasm'))}, tapland.data ` +
    `${mb(size('tapland.data'))}, tapland.js ${mb(size('tapland.js'))})`);
  console.log(`figures: first frame ${run.firstFrameMs} ms after the page started loading`);
  console.log(`figures: farm frame work under ten fingers: median ${pick(0.5).toFixed(2)} ms, ` +
    `95th percentile ${pick(0.95).toFixed(2)} ms, max ${pick(1).toFixed(2)} ms over ${stormFrames} frames ` +
    `(${(stormFrames / stormSeconds).toFixed(0)} frames per second)`);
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
  await Promise.race([gone, new Promise((resolve) => setTimeout(resolve, 5000))]);
  server.close();
  if (!options.out) fs.rmSync(work, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}
console.log(`browser: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);

async function Input_touch(type, touchPoints) {
  await client.Input.dispatchTouchEvent({ type, touchPoints });
}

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
