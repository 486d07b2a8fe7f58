// Browser tests: the demo server on 127.0.0.1 driven by Debian's Chromium,
// headless, through playwright-core (installed in files/js by scripts/setup).
// Usage: node run.mjs <path of web_demo_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps } from '../../support/browser.mjs';

const { child, port } = await startServer(process.argv[2]);
const { context, page, failures, close } = await openBrowser();

// Every message the server sent to the page, to prove what never reaches it.
const received = [];
page.on('websocket', (socket) => socket.on('framereceived', (frame) => received.push(String(frame.payload))));

const byName = (name) => page.locator(`[data-name="${name}"]`).last();
const textOf = (name) => byName(name).textContent();
async function expectText(name, text) {
  await page.waitForFunction(([n, t]) => {
    const all = document.querySelectorAll(`[data-name="${n}"]`);
    const e = all[all.length - 1];
    return e && (e.value ?? e.querySelector('input,select,textarea')?.value ?? e.textContent) !== undefined
      && ((e.querySelector('input,textarea')?.value ?? e.textContent) === t);
  }, [name, text], { timeout: 5000 }).catch(async () => {
    throw new Error(`${name}: expected "${text}", found "${await textOf(name)}"`);
  });
}
const button = (caption) => page.locator('button.web-button', { hasText: caption }).last();

const steps = [
  ['a click changes a label', async () => {
    await page.goto(`http://127.0.0.1:${port}/?user=teste`);
    await button('Contar').click();
    await expectText('lblCount', '1');
  }],
  ['security headers come with the page', async () => {
    const response = await page.request.get(`http://127.0.0.1:${port}/`);
    assert.match(response.headers()['content-security-policy'], /script-src 'self'/);
    assert.equal(response.headers()['x-content-type-options'], 'nosniff');
  }],
  ['a modal inside a modal returns its result', async () => {
    await button('Abrir').first().click();
    await page.locator('.web-window .web-title-text', { hasText: 'Externa' }).waitFor();
    await button('Abrir interna').click();
    await page.locator('.web-window .web-title-text', { hasText: 'Interna' }).waitFor();
    assert.equal(await page.locator('.web-backdrop').count(), 2);
    await byName('btnOk').click();
    await expectText('lblResult', 'Interna: 1');
    await button('Fechar').click();
    await expectText('lblAnswer', 'Externa: 1 Interna: 1');
    assert.equal(await page.locator('.web-backdrop').count(), 0);
  }],
  ['a question box blocks and answers, its text shown as text', async () => {
    await button('Perguntar').click();
    const text = page.locator('.box [data-name="text"]');
    await text.waitFor();
    assert.equal(await text.textContent(), 'Confirma <b>&</b>?');
    assert.equal(await page.locator('.box b').count(), 0);
    await page.locator('.box button', { hasText: 'Sim' }).click();
    await expectText('lblAnswer', 'Resposta: 6');
    // This box makes its second button the default: Enter answers "Não".
    await button('Perguntar').click();
    await page.locator('.box button.default', { hasText: 'Não' }).waitFor();
    await page.waitForFunction(() => document.activeElement?.classList.contains('default'));
    await page.keyboard.press('Enter');
    await expectText('lblAnswer', 'Resposta: 7');
  }],
  ['a message box shows and the handler goes on', async () => {
    await button('Mensagem').click();
    await page.locator('.box [data-name="text"]', { hasText: 'Registro salvo.' }).waitFor();
    await expectText('lblAnswer', 'depois da mensagem');
    await page.locator('.box button', { hasText: 'OK' }).click();
    await page.locator('.box').waitFor({ state: 'detached' });
  }],
  ['an edit takes the server-side char case', async () => {
    const input = byName('edtName').locator('input');
    await input.fill('maria');
    await input.press('Enter');
    await page.waitForFunction(() => document.querySelector('[data-name="edtName"] input').value === 'MARIA');
  }],
  ['a password is typed in the page and never sent back to it', async () => {
    const input = byName('edtSecret').locator('input');
    assert.equal(await input.getAttribute('type'), 'password');
    assert.equal(await input.inputValue(), '');
    // The value the server's code gave it stays on the server.
    await button('Conferir senha').click();
    await expectText('lblAnswer', 'Senha de 13 caracteres');
    await input.fill('digitada-no-navegador');
    await input.press('Enter');
    await button('Conferir senha').click();
    await expectText('lblAnswer', 'Senha de 21 caracteres');
    // Emptied by the server's code: the page empties the input.
    await page.waitForFunction(() => document.querySelector('[data-name="edtSecret"] input').value === '');
    assert.ok(!received.some((m) => m.includes('digitada-no-navegador') || m.includes('cofre-da-demo')));
  }],
  ['Enter moves to the next field and Ctrl+Up back, stopping at the ends', async () => {
    const combo = byName('cmbKind').locator('select');
    const check = byName('chkActive').locator('input');
    const focused = (locator) => locator.evaluate((e) => e === document.activeElement);
    await combo.focus();
    await combo.press('Enter');
    await page.waitForFunction(() => document.activeElement === document.querySelector('[data-name="chkActive"] input'));
    await check.press('Control+ArrowUp');
    await page.waitForFunction(() => document.activeElement === document.querySelector('[data-name="cmbKind"] select'));
    // The first field of the form has nothing before it: the focus stays.
    const first = byName('edtName').locator('input');
    await first.focus();
    await first.press('Control+ArrowUp');
    assert.equal(await focused(first), true);
    assert.equal(await focused(combo), false);
  }],
  ['a forged click on a hidden button does not run', async () => {
    await page.evaluate(() => {
      const { renderer, connection } = window.webApp;
      const hidden = [...renderer.nodes.values()].find((n) => n.node.dataset.name === 'btnHidden');
      connection.send({ form: hidden.formId, control: hidden.id, type: 'click' });
    });
    await button('Contar').click();
    await expectText('lblCount', '2');
    assert.notEqual(await textOf('lblAnswer'), 'VIOLADO');
  }],
  ['a lost connection comes back to the same session', async () => {
    await page.evaluate(() => window.webApp.connection.socket.close());
    await page.locator('.web-status').waitFor({ state: 'visible' });
    await page.locator('.web-status').waitFor({ state: 'hidden', timeout: 10000 });
    await button('Contar').click();
    await expectText('lblCount', '3');
  }],
  ['a file goes up in chunks', async () => {
    await byName('updFile').locator('input[type=file]').setInputFiles(
      { name: 'exame.pdf', mimeType: 'application/pdf', buffer: Buffer.alloc(70000, 7) });
    await page.waitForFunction(() => document.querySelector('[data-name="lblAnswer"]').textContent
      .startsWith('Recebido: exame.pdf 70000 '), null, { timeout: 10000 });
  }],
  ['a download keeps its name and only its own session may fetch it', async () => {
    const [download] = await Promise.all([page.waitForEvent('download'), button('Baixar').click()]);
    assert.equal(download.suggestedFilename(), 'lista de doadores.txt');
    const url = download.url();
    assert.equal((await page.request.get(url)).status(), 200);
    const stranger = await context.request.fetch(url, { headers: { cookie: 'session=0' } });
    assert.equal(stranger.status(), 404);
  }],
  ['an error mark shows its text as a tooltip', async () => {
    await button('Marcar erro').click();
    await page.locator('[data-name="edtName"].has-error .web-error-icon[title="Campo obrigatório"]').waitFor();
  }],
  ['terminate shows the end page', async () => {
    await button('Encerrar').click();
    await page.locator('.web-end', { hasText: 'Sessão encerrada pelo usuário.' }).waitFor();
  }],
  ['after a time-out the next click starts afresh', async () => {
    // Long enough for the first click to land in its session on a loaded machine.
    const quick = await startServer(process.argv[2], ['4000']);
    try {
      await page.goto(`http://127.0.0.1:${quick.port}/`);
      await button('Contar').click();
      await expectText('lblCount', '1');
      const first = await page.evaluate(() => JSON.parse(document.body.dataset.config).session);
      await page.waitForFunction(() => document.body.classList.contains('web-expired'), null, { timeout: 20000 });
      await page.mouse.click(5, 5);
      await page.waitForFunction((old) => JSON.parse(document.body.dataset.config || '{}').session !== old
        && document.querySelector('[data-name="lblCount"]'), first, { timeout: 10000 });
      await expectText('lblCount', '0');
    } finally {
      quick.child.kill();
    }
  }],
];

const failed = await runSteps(steps, failures);
await close();
await stopServer(child);
process.exit(failed ? 1 : 0);
