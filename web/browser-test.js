#!/usr/bin/env node
// The web build in a real browser: headless chromium (software WebGL) opens the page over a
// local server as a 390x844 phone at device pixel ratio 3, sends touches through the DevTools
// protocol, and checks that the splash gives way to the game, that taps fire (money rises),
// that a reload keeps the money, and that the canvas shows a picture. It also reports the
// page's first frame, frame times and compressed download (bench/README.md keeps the figures).
//
// usage: node web/browser-test.js BUILD_WEB_FOLDER [--bench | --bench-only]; CHROMIUM_ARGS adds
// switches to chromium's command line (e.g. --js-flags=...), BENCH_QUERY page options to the
// bench's (e.g. nodraw).
// Screenshots go to build/web-test/. Exits 0 when every check passes.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const root = path.resolve(__dirname, '..');
const site = path.resolve(process.argv[2] || path.join(root, 'build/web'));
const benchOnly = process.argv.includes('--bench-only');
const bench = benchOnly || process.argv.includes('--bench');
const out = path.join(root, 'build/web-test');
const puppeteer = require(path.join(root, 'build/web-deps/node/node_modules/puppeteer-core'));

// A bound on each wait, so a broken page fails the run instead of hanging it (not a speed check).
const kWaitLimitMs = 120000;
const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream'};

function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^\/+/, '');
    const file = path.join(folder, name || 'index.html');
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    // Cross-origin isolated, so the page's clock reads to 5 µs rather than 100 µs (the frame figure).
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store',
                             'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function state(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(Module.ccall('ringshot_web_state', 'string', [], []));
    } catch (e) {
      return null;
    }
  });
}

// The frame figure alone (cheap to ask: the bench asks it between the frames it measures).
async function figure(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(Module.ccall('ringshot_web_frame_figure', 'string', [], []));
    } catch (e) {
      return null;
    }
  });
}

async function waitFor(page, what, predicate, ask = state) {
  const end = Date.now() + kWaitLimitMs;
  let last = null;
  while (Date.now() < end) {
    last = await ask(page);
    if (last && predicate(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`gave up waiting for ${what}; last state: ${JSON.stringify(last && {scene: last.scene, money: last.money, frames: last.frames})}`);
}

// The Game scene is active a few frames before its level is set up: the stored progress is on
// show once the HUD and the level exist.
function inPlay(s) {
  return s.scene === 'Game' && s.money !== null && s.level && s.level.template !== undefined && s.bricksLeft !== null;
}

async function tap(cdp, x, y) {
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y, id: 1}]});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// Distinct colours (4 bits a channel) of a PNG, decoded by the browser itself.
async function colours(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) seen.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
    return seen.size;
  }, png.toString('base64'));
}

async function canvasShot(page, file) {
  const canvas = await page.$('#canvas');
  const png = await canvas.screenshot({path: file});
  return colours(page, Buffer.from(png));
}

function downloadSize(folder) {
  let raw = 0, compressed = 0;
  for (const name of fs.readdirSync(folder)) {
    const bytes = fs.readFileSync(path.join(folder, name));
    raw += bytes.length;
    compressed += zlib.gzipSync(bytes, {level: 6}).length;
  }
  return {raw, compressed};
}

// The checks; the page's state after its first frame.
async function browserTest(browser, url, check, faults) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => faults.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') faults.push(message.text());
    if (process.env.RINGSHOT_WEB_LOG) console.log('page:', message.text());
  });
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  const cdp = await page.target().createCDPSession();

  await page.goto(url, {waitUntil: 'load'});
  const first = await waitFor(page, 'the first frame', (s) => s.frames > 0);
  const game = await waitFor(page, 'the game after the splash', inPlay);
  check('the splash gives way to the game', true, `first scene "${first.scene}", first frame ${Math.round(first.firstFrameMs)} ms after the page's start`);

  const box = await (await page.$('#canvas')).boundingBox();
  const field = {x: box.x + box.width / 2, y: box.y + box.height * 0.45};
  const before = game.money;
  for (let i = 0; i < 16; ++i) {
    await tap(cdp, field.x, field.y);
    await new Promise((r) => setTimeout(r, 120));
  }
  const earned = await waitFor(page, 'money from the taps', (s) => s.money > before);
  check('taps fire and strikes pay', earned.money > before, `money ${before} -> ${earned.money}`);
  const played = await state(page);
  console.log(`     frame: ${played.simulationMs.toFixed(2)} ms of game work, ${played.renderMs.toFixed(2)} ms of drawing ` +
              `(CPU side, GL calls included), averaged over the last frames`);
  const coloursAfterTaps = await canvasShot(page, path.join(out, 'after-taps.png'));
  check('the canvas shows a picture after the taps', coloursAfterTaps >= 12, `${coloursAfterTaps} colours`);

  // The copies to IndexedDB follow the commits; the reload itself comes at once after a
  // look at the state, so what changed since the last copy goes with the page's hiding.
  const flushes = (await state(page)).flushes;
  await waitFor(page, 'a copy to IndexedDB after the commits', (s) => s.flushes > flushes);
  const kept = await state(page);
  await page.reload({waitUntil: 'load'});
  const reloaded = await waitFor(page, 'the game after the reload', inPlay);
  check('a reload keeps the money', reloaded.money >= kept.money, `kept ${kept.money}, after the reload ${reloaded.money}`);
  const sameLevel = (a, b) => a && b && a.index === b.index && a.template === b.template;
  check('a reload keeps the level and its broken bricks',
        sameLevel(kept.level, reloaded.level) && kept.brokenShare > 0 && reloaded.bricksLeft <= kept.bricksLeft,
        `level "${kept.level && kept.level.template}" -> "${reloaded.level && reloaded.level.template}", ` +
        `${kept.bricksLeft} bricks left before the reload (${Math.round(kept.brokenShare * 100)}% broken), ${reloaded.bricksLeft} after`);
  const coloursAfterReload = await canvasShot(page, path.join(out, 'after-reload.png'));
  check('the canvas shows a picture after the reload', coloursAfterReload >= 12, `${coloursAfterReload} colours`);
  check('no errors on the page', faults.length === 0, faults.slice(0, 3).join(' | '));

  await page.close();  // a page behind another gets its frames throttled
  return first;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const spread = (values, digits) => `${Math.min(...values).toFixed(digits)}–${Math.max(...values).toFixed(digits)} ` +
                                   `(median ${median(values).toFixed(digits)}, ${values.length} runs)`;

// The scheduler's account (Linux /proc) of the renderers' main threads and of the GPU process's
// threads, in nanoseconds running and waiting on a run queue, by process: a process that starts or
// ends between two looks is left out (the pages other than the bench's are idle).
function rendererThreads() {
  const threads = new Map();
  try {
    for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
      try {
        const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
        if (!command.includes('chromium')) continue;
        const read = (tid) => fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ').map(Number);
        if (command.includes('--type=gpu-process')) {
          let run = 0;
          for (const tid of fs.readdirSync(`/proc/${pid}/task`)) run += read(tid)[0];
          threads.set(pid, {gpu: true, run, wait: 0});
        } else if (command.includes('--type=renderer')) {
          const [run, wait] = read(pid);
          threads.set(pid, {gpu: false, run, wait});
        }
      } catch (e) {
        continue;  // gone meanwhile
      }
    }
  } catch (e) {
    return null;  // not Linux
  }
  return threads;
}

function threadsSince(before, frames) {
  const after = rendererThreads();
  if (!before || !after || frames <= 0) return null;
  const totals = {runMs: 0, waitMs: 0, gpuMs: 0};
  for (const [pid, now] of after) {
    const then = before.get(pid);
    if (!then) continue;
    const ms = (ns) => ns / 1e6 / frames;
    if (now.gpu) totals.gpuMs += ms(now.run - then.run);
    else {
      totals.runMs += ms(now.run - then.run);
      totals.waitMs += ms(now.wait - then.wait);
    }
  }
  return totals;
}

// When each file of the page had arrived, ms from the page's start.
async function arrivals(page) {
  return page.evaluate(() => Object.fromEntries(performance.getEntriesByType('resource')
                                                    .map((e) => [e.name.split('/').pop(), e.responseEnd])));
}

// The frame figure (app/FrameCostMeter.h; bench/WebFrameBench.cpp is the native one): a first
// launch in a browser context of its own, `?autoplay&fixedstep&seed=7` (one 1/60 s step a frame,
// the autoplayers tapping and buying) on a 390x844 canvas at device pixel ratio 1, the mean of
// frames 600 to 1199 of play, the frame's work without its draw. The software rasteriser's time
// is not in it, but it paces the frames. BENCH_RUNS runs (3); each gives a first frame too.
async function benchmark(browser, url, tested) {
  const runs = Number(process.env.BENCH_RUNS || 3);
  const work = [], draw = [], firstFrames = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.bringToFront();
      await page.setViewport({width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
      await page.goto(url + '?autoplay&fixedstep&seed=7' + (process.env.BENCH_QUERY ? '&' + process.env.BENCH_QUERY : ''), {waitUntil: 'load'});
      const started = await waitFor(page, 'the first frame', (s) => s.frames > 0);
      const files = await arrivals(page);
      if (run === 0 && !(await page.evaluate(() => self.crossOriginIsolated)))
        console.log('bench: the page is not cross-origin isolated: its clock reads to 100 µs');
      const counting = await waitFor(page, 'the 600th frame of play', (f) => f.played >= 600, figure);
      const threadsBefore = rendererThreads();
      const measured = await waitFor(page, '1,200 frames of play', (f) => f.done, figure);
      const threads = threadsSince(threadsBefore, measured.frames - counting.frames);
      const played = {frameFigure: measured};
      const t = started.start;
      work.push(played.frameFigure.workMs);
      draw.push(played.frameFigure.drawMs);
      firstFrames.push(t.firstFrameMs);
      const at = (name) => (files[name] === undefined ? '?' : Math.round(files[name]));
      console.log(`bench: run ${run + 1}: frame ${played.frameFigure.workMs.toFixed(3)} ms of game work, ` +
                  `${played.frameFigure.drawMs.toFixed(3)} ms of drawing; first frame ${Math.round(t.firstFrameMs)} ms ` +
                  `(arrived: index.js ${at('index.js')}, index.wasm ${at('index.wasm')}, index.data ${at('index.data')}; ` +
                  `main ${Math.round(t.mainMs)}, saved data ${Math.round(t.storageMs)}, storage and mixer ${Math.round(t.systemsMs)}, ` +
                  `WebGL and renderer ${Math.round(t.windowMs)}, first scene ${Math.round(t.sceneMs)})` +
                  (threads ? `; a frame of the page's main thread: ${threads.runMs.toFixed(3)} ms running, ` +
                             `${threads.waitMs.toFixed(3)} ms ready but waiting for a core; the GPU process ` +
                             `${threads.gpuMs.toFixed(3)} ms of CPU` : ''));
    } finally {
      await context.close();
    }
  }
  const size = downloadSize(site);
  console.log(`bench: frame ${spread(work, 3)} ms of game work, ${spread(draw, 3)} ms of drawing (CPU side, GL calls included)`);
  console.log(`bench: first frame ${spread(firstFrames, 0)} ms after the page's start in a fresh browser context` +
              (tested ? `; ${Math.round(tested.firstFrameMs)} ms in the browser test's` : ''));
  console.log(`bench: download ${(size.raw / 1e6).toFixed(2)} MB, ${(size.compressed / 1e6).toFixed(2)} MB gzip`);
}

async function main() {
  fs.mkdirSync(out, {recursive: true});
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ringshot-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
           '--disable-gpu-sandbox', '--mute-audio', ...(process.env.CHROMIUM_ARGS || '').split(' ').filter(Boolean)],
  });
  const results = [];
  const check = (name, ok, detail) => {
    results.push(ok);
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  };
  const faults = [];
  try {
    const first = benchOnly ? null : await browserTest(browser, url, check, faults);
    if (bench) await benchmark(browser, url, first);
  } catch (error) {
    check('the browser test ran to its end', false, error.message);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  const failed = results.filter((ok) => !ok).length;
  console.log(`web-test: ${failed === 0 ? 'every check passed' : failed + ' check(s) failed'} (screenshots in ${path.relative(root, out)}/)`);
  process.exit(failed === 0 ? 0 : 1);
}

main();
