// The guard screen in Chromium: popups open in the page without asking the
// server, a popup the code opens takes one choice and tells the server when it
// is closed without one, and texts withheld from hidden controls appear when
// they show. Usage: node guard.mjs <path of web_demo_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';

const { child, port } = await startServer(process.argv[2], ['--guard']);
const { page, failures, close } = await openBrowser();

const byName = (name) => page.locator(`[data-name="${name}"]`).last();
const mark = () => byName('lblMark').textContent();
const expectMark = (text) => waitInPage(page, `mark "${text}"`,
  (t) => document.querySelector('[data-name="lblMark"]')?.textContent === t, text,
  () => document.querySelector('[data-name="lblMark"]')?.textContent);
const openList = (menu) => page.locator(`[data-name="${menu}"] .web-menu-list.open`);

const steps = [
  ['a menu button opens its popup in the page and an entry runs', async () => {
    await page.goto(`http://127.0.0.1:${port}/`);
    await byName('btnExport').click();
    await openList('pmnExport').waitFor();
    await openList('pmnExport').locator('[data-name="miPdf"]').click();
    await expectMark('pdf;');
  }],
  ['a popup the code opens takes one choice', async () => {
    await byName('btnChoose').click();
    await openList('pmnChoice').waitFor();
    await openList('pmnChoice').locator('[data-name="miKeep"]').click();
    await expectMark('pdf;keep;');
    await openList('pmnChoice').waitFor({ state: 'detached' });
  }],
  ['a popup the code opened and the user closed takes no forged choice', async () => {
    await byName('btnChoose').click();
    await openList('pmnChoice').waitFor();
    await page.keyboard.press('Escape');
    assert.equal(await openList('pmnChoice').count(), 0);
    const verdict = await page.evaluate(async () => {
      const { renderer, connection } = window.webApp;
      const popup = [...renderer.nodes.values()].find((n) => n.node.dataset.name === 'pmnChoice');
      const item = popup.props.items.find((i) => i.name === 'miKeep');
      return connection.whenDone(connection.send({ form: popup.formId, control: popup.id, type: 'click', value: { item: item.id } }));
    });
    assert.equal(verdict, false);
    assert.equal(await mark(), 'pdf;keep;');
  }],
  ['hidden controls have no texts in the page until they show', async () => {
    const body = () => page.evaluate(() => document.body.innerHTML);
    for (const secret of ['Excluir usuários', 'Só administradores', 'Estoque reservado']) assert.ok(!(await body()).includes(secret), secret);
    await byName('btnReveal').click();
    await byName('lblInside').locator('text=Estoque reservado').waitFor();
    assert.equal(await byName('btnAdmin').textContent(), 'Excluir usuários');
    assert.equal(await byName('btnAdmin').getAttribute('title'), 'Só administradores');
    assert.ok(await byName('btnAdmin').isVisible());
  }],
];

const failed = await runSteps(steps, failures);
await close();
await stopServer(child);
process.exit(failed ? 1 : 0);
