// The Voices panel in the browser: chromium's fake capture device plays a WAV file as the microphone
// (allowed without a prompt), a grown-up's hold of the record button keeps the cow's word in the
// browser's storage, and after a reload the farm's cow says it.
import fs from 'node:fs';
import path from 'node:path';

// A spoken-like word between short stretches of a quiet room, as 16-bit mono WAV bytes; the fake
// device plays it over and over, so any hold of a second or more hears the word whole.
export function microphoneWav(file) {
  const rate = 48000;
  const samples = [];
  let seed = 7;
  const hiss = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648 - 0.5) * 0.002;
  for (let i = 0; i < 0.2 * rate; i++) samples.push(hiss());
  const n = 0.8 * rate;
  for (let i = 0; i < n; i++) {
    const t = i / rate;
    let v = 0;
    for (let k = 1; k < 8; k++) v += Math.sin(2 * Math.PI * 150 * k * t) / k;
    samples.push(0.04 * Math.sqrt(Math.sin((Math.PI * i) / n)) * v + hiss());
  }
  for (let i = 0; i < 0.2 * rate; i++) samples.push(hiss());
  const data = Buffer.alloc(samples.length * 2);
  samples.forEach((s, i) => data.writeInt16LE(Math.max(-32767, Math.min(32767, Math.round(s * 32767))), i * 2));
  const header = Buffer.alloc(44);
  header.write('RIFF', 0);
  header.writeUInt32LE(36 + data.length, 4);
  header.write('WAVEfmt ', 8);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20);
  header.writeUInt16LE(1, 22);
  header.writeUInt32LE(rate, 24);
  header.writeUInt32LE(rate * 2, 28);
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write('data', 36);
  header.writeUInt32LE(data.length, 40);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, Buffer.concat([header, data]));
  return file;
}

// Chromium's switches for the fake microphone.
export function microphoneSwitches(file) {
  return ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream',
    `--use-file-for-fake-audio-capture=${file}`];
}

// Where the panel's buttons are, from the headless program, after the options script has opened them.
// `size` is the command line's --size for the device the walk runs on.
export function voicesPoints({ screenPoints, point }, optionsScript, size = []) {
  const script = optionsScript + '3.0 tap-object Canvas/Options/GameScrollPanel/VoicesButton\n' +
    '3.3 tap-object Canvas/Options/PanelVoices/Grid/GameScene6/cow\n';
  const options = screenPoints(['--scene', 'Menu', ...size, '--seconds', '3'], optionsScript);
  const panel = screenPoints(['--scene', 'Menu', ...size, '--seconds', '3.5'], script);
  const bubble = screenPoints(['--scene', 'GameScene6', ...size, '--seconds', '2'], '1 tap-object cow\n');
  return {
    cow: point(bubble, 'cow'),
    cowBubble: point(bubble, 'cow/talkBubble'),
    voicesButton: point(options, 'Canvas/Options/GameScrollPanel/VoicesButton'),
    cowCard: point(panel, 'Canvas/Options/PanelVoices/Grid/GameScene6/cow'),
    record: point(panel, 'Canvas/Options/PanelVoices/Side/Record'),
  };
}

// Records the cow's word through the page's microphone and hears it from the cow after a reload.
export async function voicesWalk(t, points) {
  const { client, open, waitFor, seen, tap, trace, isScene, check, sleep, gateWalk, device } = t;
  const run = await open('?seed=1');
  await waitFor('the menu', isScene('Menu'), 30000, run.from);
  for (const p of gateWalk) await tap(p), await sleep(200);
  await sleep(500);
  await tap(points.voicesButton);
  await sleep(300);
  await tap(points.cowCard);
  await sleep(300);
  const [x, y] = points.record;
  const touchPoints = [{ x: x / device.scale, y: device.height - y / device.scale, id: 0, radiusX: 4, radiusY: 4, force: 1 }];
  const holdFrom = t.lines.length;
  await client.Input.dispatchTouchEvent({ type: 'touchStart', touchPoints });
  await sleep(2500);
  await client.Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
  const kept = await waitFor('the recording kept',
    (l) => trace(l)?.kind === 'log' && (trace(l).text ?? '').includes('Voice recording kept'), 5000, holdFrom)
    .catch(() => null);
  const take = seen((l) => trace(l)?.kind === 'log' && (trace(l).text ?? '').startsWith('Voices: a take'), holdFrom);
  check(!!kept, `a hold of the record button keeps the cow's word from the fake microphone (${trace(take)?.text ?? 'no take'})`);
  const saved = await waitFor('the data folder saved', (l) => l.startsWith('tapland-page storage saved'), 5000,
    kept ? t.lines.indexOf(kept) : holdFrom).catch(() => null);
  check(!!saved, "the recording is written to the browser's storage");

  const again = await open('?seed=1&scene=GameScene6', 90000, 'GameScene6');
  await waitFor('the farm', isScene('GameScene6'), 30000, again.from);
  await sleep(1500);
  const before = t.lines.length;
  await tap(points.cow);
  await sleep(900);
  await tap(points.cowBubble);
  const said = await waitFor("the cow's word", (l) => trace(l)?.kind === 'sound' && /cow_english$/.test(trace(l).clip),
    5000, before).catch(() => null);
  check(trace(said)?.clip === 'Voices/cow_english',
    `after a reload the cow's bubble says the recording (${trace(said)?.clip ?? 'nothing'})`);
}
