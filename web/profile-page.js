#!/usr/bin/env node
// A CPU profile of the autoplayed page (`index.html?autoplay&fixedstep&seed=7`, 390x844 at device
// pixel ratio 1, as the frame benchmark of web/browser-test.js): DevTools' sampling profiler over
// SECONDS from the 600th frame of play (where the frame figure starts), then the time per frame by function, self and
// inclusive. Function names need a build linked with --profiling-funcs, e.g.
//   emcmake cmake -S . -B build/web-prof -G Ninja -DCMAKE_BUILD_TYPE=Release \
//     -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs -DRINGSHOT_WEB_OUT=$PWD/build/web-prof-out
//   cmake --build build/web-prof && node web/profile-page.js build/web-prof-out 15
// usage: node web/profile-page.js BUILD_WEB_FOLDER [SECONDS]; TOP=N lines of each list (40),
// SAVE=FILE keeps the raw profile (DevTools can open it).
'use strict';
const fs = require('fs'), http = require('http'), os = require('os'), path = require('path');
const root = path.resolve(__dirname, '..');
const site = path.resolve(process.argv[2]);
const seconds = Number(process.argv[3] || 10);
const puppeteer = require(path.join(root, 'build/web-deps/node/node_modules/puppeteer-core'));
const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream'};
function serve(folder) {
  const server = http.createServer((req, res) => {
    const name = path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^\/+/, '');
    const file = path.join(folder, name || 'index.html');
    if (!fs.existsSync(file) || !fs.statSync(file).isFile()) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((r) => server.listen(0, '127.0.0.1', () => r(server)));
}
async function state(page) { return page.evaluate(() => { try { return JSON.parse(Module.ccall('ringshot_web_state', 'string', [], [])); } catch (e) { return null; } }); }
(async () => {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/index.html?autoplay&fixedstep&seed=7`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wt-prof-'));
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required', '--disable-gpu-sandbox', '--mute-audio']});
  const page = await browser.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  page.on('console', (m) => { if (process.env.LOG) console.log('page:', m.text()); });
  const cdp = await page.target().createCDPSession();
  await page.goto(url, {waitUntil: 'load'});
  for (;;) { const s = await state(page); if (s && s.frameFigure && s.frameFigure.played >= 600) break; await new Promise((r) => setTimeout(r, 20)); }
  const s0 = await state(page);
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', {interval: Number(process.env.INTERVAL || 100)});
  await cdp.send('Profiler.start');
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const {profile: prof} = await cdp.send('Profiler.stop');
  if (process.env.SAVE) fs.writeFileSync(process.env.SAVE, JSON.stringify(prof));
  const s1 = await state(page);
  const frames = s1.frames - s0.frames;
  const byId = new Map(prof.nodes.map((n) => [n.id, n]));
  const dt = new Map();
  for (let i = 0; i < prof.samples.length; ++i) dt.set(prof.samples[i], (dt.get(prof.samples[i]) || 0) + prof.timeDeltas[i]);
  // self time by function name, and inclusive time
  const self = new Map(), incl = new Map();
  const parent = new Map();
  for (const n of prof.nodes) for (const c of (n.children || [])) parent.set(c, n.id);
  for (const [id, t] of dt) {
    const n = byId.get(id);
    const key = n.callFrame.functionName || '(anon ' + n.callFrame.url.split('/').pop() + ':' + n.callFrame.lineNumber + ')';
    self.set(key, (self.get(key) || 0) + t);
    const seen = new Set();
    for (let p = id; p !== undefined; p = parent.get(p)) {
      const pn = byId.get(p); const k = pn.callFrame.functionName || '(anon)';
      if (seen.has(k)) continue; seen.add(k); incl.set(k, (incl.get(k) || 0) + t);
    }
  }
  const per = (t) => (t / 1000 / frames).toFixed(3);
  console.log(`frames ${frames}, simulationMs ${s1.simulationMs.toFixed(2)}, renderMs ${s1.renderMs.toFixed(2)}`);
  console.log('--- self ms/frame');
  [...self].sort((a, b) => b[1] - a[1]).slice(0, Number(process.env.TOP || 40)).forEach(([k, t]) => console.log(per(t), k));
  console.log('--- inclusive ms/frame');
  [...incl].sort((a, b) => b[1] - a[1]).slice(0, Number(process.env.TOP || 60)).forEach(([k, t]) => console.log(per(t), k));
  await browser.close(); server.close(); fs.rmSync(profile, {recursive: true, force: true});
})();
