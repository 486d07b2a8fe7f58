// The connection state in Chromium against the demo server (which beats every
// 500 ms and ends a page's session 2 s after the page is known gone): a
// silent server brings the lost banner over the page until it answers again; a
// long handler shows the wait mask and never the banner; a reload resumes its
// session with what it showed, and leaving the page ends it on the server; the
// static files revalidate and come compressed.
// Usage: node connection.mjs <path of web_demo_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';

const server = await startServer(process.argv[2]);
const { child, port } = server;
const { page, failures, close } = await openBrowser();
const base = `http://127.0.0.1:${port}`;
const button = (caption) => page.locator('button.web-button', { hasText: caption }).last();
const labelIs = (name, text) => waitInPage(page, `${name} shows "${text}"`,
  ([n, t]) => document.querySelector(`[data-name="${n}"]`)?.textContent === t, [name, text],
  ([n]) => document.querySelector(`[data-name="${n}"]`)?.textContent);
// The session the page works with (the one it loaded, or the one it resumed).
const sessionOfPage = () => page.evaluate(() => window.webApp.connection.config.session);

// Server notices the page received, counted by kind.
const notices = { beat: 0, busy: 0 };
page.on('websocket', (ws) => ws.on('framereceived', ({ payload }) => {
  for (const kind of Object.keys(notices)) if (String(payload).includes(`"op":"${kind}"`)) notices[kind]++;
}));
const noticesReach = (kind, count) => new Promise((resolve) => {
  const check = () => (notices[kind] >= count ? resolve() : setImmediate(check));
  check();
});

// Records whether the lost banner was ever shown, however briefly.
const watchBanner = () => page.evaluate(() => {
  window.bannerSeen = false;
  const banner = document.querySelector('.web-status');
  new MutationObserver(() => { if (!banner.hidden) window.bannerSeen = true; })
    .observe(banner, { attributes: true, attributeFilter: ['hidden'] });
});

const steps = [
  ['a silent server brings the lost banner over the page until it answers', async () => {
    await page.goto(`${base}/`);
    await button('Contar').click();
    await labelIs('lblCount', '1');
    process.kill(child.pid, 'SIGSTOP');
    try {
      await page.locator('.web-status').waitFor({ state: 'visible', timeout: 5000 });
      const covered = await page.evaluate(() => {
        const r = document.querySelector('.web-status').getBoundingClientRect();
        const box = document.querySelector('.web-status-box');
        return r.width >= innerWidth && r.height >= innerHeight && document.querySelector('.web-app').inert
          && box.getAttribute('role') === 'alert' && getComputedStyle(box).backgroundColor;
      });
      assert.equal(covered, 'rgb(183, 28, 28)', 'the banner covers the page as an error and blocks input');
    } finally {
      process.kill(child.pid, 'SIGCONT');
    }
    await page.locator('.web-status').waitFor({ state: 'hidden', timeout: 10000 });
    await button('Contar').click();
    await labelIs('lblCount', '2');
  }],
  ['a long handler shows the wait mask, not the banner', async () => {
    await watchBanner();
    const before = notices.busy;
    await button('Demorar').click();
    // Busy notices for three times the silence that would count as lost.
    await noticesReach('busy', before + 9);
    await page.locator('#loading').waitFor({ state: 'visible' });
    child.stdin.write('release\n');
    await labelIs('lblAnswer', 'terminou');
    await page.locator('#loading').waitFor({ state: 'hidden' });
    assert.equal(await page.evaluate(() => window.bannerSeen), false, 'the lost banner showed during a long handler');
  }],
  ['a reload resumes its session, showing what it showed', async () => {
    const old = await sessionOfPage();
    const count = String(Number(await page.locator('[data-name="lblCount"]').textContent()) + 1);
    await button('Contar').click();
    await labelIs('lblCount', count);
    await page.reload();
    await server.waitForLog(new RegExp(`session "?${old.slice(0, 8)}"? resumed by its reloaded page`));
    await labelIs('lblCount', count);
    assert.equal(await sessionOfPage(), old);
    assert.equal(await page.evaluate(() => sessionStorage.getItem('web-session')), old);
    await button('Contar').click();
    await labelIs('lblCount', String(Number(count) + 1));
  }],
  ['leaving the page ends its session on the server', async () => {
    const old = await sessionOfPage();
    await page.goto('about:blank');
    await server.waitForLog(new RegExp(`session "?${old.slice(0, 8)}"? ended: its page is gone`));
    await page.goto(`${base}/`);
    await button('Contar').click();
    await labelIs('lblCount', '1');
  }],
  ['static files revalidate and come compressed', async () => {
    const url = `${base}/files/js/renderer.js`;
    const first = await page.request.get(url, { headers: { 'accept-encoding': 'gzip' } });
    assert.equal(first.headers()['content-encoding'], 'gzip');
    assert.equal(first.headers().vary, 'Accept-Encoding');
    assert.match(await first.text(), /export class Renderer/);
    const again = await page.request.get(url, { headers: { 'accept-encoding': 'gzip', 'if-none-match': first.headers().etag } });
    assert.equal(again.status(), 304);
    const since = await page.request.get(url, { headers: { 'if-modified-since': first.headers()['last-modified'] } });
    assert.equal(since.status(), 304);
    const icon = await page.request.get(`${base}/favicon.ico`);
    assert.equal(icon.status(), 200);
    assert.equal(icon.headers()['content-type'], 'image/x-icon');
  }],
];

const failed = await runSteps(steps, failures);
await close();
await stopServer(child);
process.exit(failed ? 1 : 0);
