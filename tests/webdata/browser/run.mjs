// Browser tests of the data controls: the test application on 127.0.0.1 (over a
// throw-away embedded database) driven by Debian's Chromium, headless, through
// playwright-core (installed in files/js by scripts/setup).
// Usage: node run.mjs <path of webdata_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps } from '../../support/browser.mjs';

const { child, port } = await startServer(process.argv[2]);
const { page, failures, close } = await openBrowser({ acceptDownloads: true });

const byName = (name) => page.locator(`[data-name="${name}"]`).last();
const grid = byName('dbgPessoas');
const cellTexts = (column) => grid.locator(`tbody tr td:nth-child(${column + 1})`).allTextContents();
async function until(what, check, timeout = 5000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await check();
    if (last === true) return;
    await page.waitForTimeout(50);
  }
  throw new Error(`${what}: ${JSON.stringify(last)}`);
}
const firstName = async () => (await cellTexts(1))[0];
const inputOf = (name) => byName(name).locator('input').first();

const steps = [
  ['a grid pages, sorts and selects', async () => {
    await page.goto(`http://127.0.0.1:${port}/`);
    await grid.locator('tbody tr').first().waitFor();
    assert.equal(await grid.locator('tbody tr').count(), 10);
    assert.equal(await firstName(), 'ANA');
    await grid.locator('.web-grid-page', { hasText: '›' }).click();
    await until('second page', async () => (await firstName()) === 'KATIA' || await firstName());
    await grid.locator('th', { hasText: 'Nome' }).click();             // ascending
    await until('sorted ascending', async () => {
      const names = await cellTexts(1);
      return names.join() === [...names].sort().join() && names.length === 10 || names;
    });
    assert.equal(await grid.locator('th.sort-asc').textContent(), 'Nome');
    await grid.locator('th', { hasText: 'Nome' }).click();             // descending
    await until('sorted descending', async () => (await grid.locator('th.sort-desc').count()) === 1);
    await grid.locator('.web-grid-page', { hasText: '«' }).click();
    await until('first page of the descending order', async () => (await firstName()) === 'ZECA' || await firstName());
    await grid.locator('tbody tr').nth(2).locator('td').nth(1).click();
    await until('the row became current', async () => (await inputOf('dbeNome').inputValue()) === 'XAVIER' || await inputOf('dbeNome').inputValue());
    await grid.locator('tbody tr').nth(4).click({ modifiers: ['Control'] });
    await until('two rows selected', async () => (await grid.locator('tbody tr.selected').count()) === 2);
    await until('the last clicked row is current', async () => (await inputOf('dbeNome').inputValue()) === 'VITOR' || await inputOf('dbeNome').inputValue());
    assert.equal(await byName('lblPosicao').textContent(), '5/30');   // the row's place in the sorted list
  }],
  ['a cell is edited in place', async () => {
    const nameCell = grid.locator('tbody tr.current td').nth(1);
    await nameCell.click();
    const editor = grid.locator('.web-grid-editor');
    await editor.waitFor();
    await editor.fill('vitoria');
    await editor.press('Enter');
    await until('cell written', async () => (await grid.locator('tbody tr.current td').nth(1).textContent()) === 'VITORIA'
      || await grid.locator('tbody tr.current td').nth(1).textContent());
    assert.equal(await inputOf('dbeNome').inputValue(), 'VITORIA');
    await byName('btnCancelar').click();
    await until('cancelled', async () => (await inputOf('dbeNome').inputValue()) === 'VITOR');
  }],
  ['a mask formats a CPF', async () => {
    const cpf = inputOf('dbeCpf');
    assert.equal(await cpf.getAttribute('placeholder'), '___.___.___-__');
    await cpf.click();
    await cpf.pressSequentially('12345678909');
    assert.equal(await cpf.inputValue(), '123.456.789-09');
    await cpf.press('Enter');
    await page.waitForTimeout(300);
    assert.equal(await cpf.inputValue(), '123.456.789-09');
    await byName('btnCancelar').click();
    await until('cancel restores the field', async () => (await cpf.inputValue()) === '' || await cpf.inputValue());
    // A plain edit takes a mask at run time, and loses it again.
    const plain = byName('edtCpf').locator('input');
    await byName('btnMascara').click();
    await until('mask set', async () => (await plain.getAttribute('placeholder')) === '___.___.___-__');
    await plain.pressSequentially('98765432100');
    assert.equal(await plain.inputValue(), '987.654.321-00');
    await byName('btnMascara').click();
    await until('mask removed', async () => (await plain.getAttribute('placeholder')) === '');
  }],
  ['a date completes', async () => {
    const date = inputOf('edtData');
    assert.equal(await date.inputValue(), '');                        // the zero date shows empty
    await date.click();
    await date.pressSequentially('05');
    await byName('edtCpf').locator('input').click();
    const now = new Date();
    const expected = `05/${String(now.getMonth() + 1).padStart(2, '0')}/${now.getFullYear()}`;
    await until('completed date', async () => (await date.inputValue()) === expected || await date.inputValue());
    await byName('edtData').locator('.web-date-trigger').click();
    const week = await page.locator('.web-calendar-week').allTextContents();
    assert.equal(week[0], 'D');                                       // Sunday first
    await page.locator('.web-calendar-day', { hasText: /^12$/ }).click();
    await until('picked date', async () => (await date.inputValue()).startsWith('12/') || await date.inputValue());
  }],
  ['an upload arrives', async () => {
    await byName('updArquivo').locator('input[type=file]').setInputFiles({
      name: 'laudo.pdf', mimeType: 'application/pdf', buffer: Buffer.concat([Buffer.from('%PDF-1.4 '), Buffer.alloc(50000, 120)]),
    });
    await until('upload done', async () => (await byName('lblUpload').textContent()).startsWith('laudo.pdf 50009 %PDF-1.4')
      || await byName('lblUpload').textContent(), 10000);
    await byName('updArquivo').locator('input[type=file]').setInputFiles({
      name: 'virus.exe', mimeType: 'application/octet-stream', buffer: Buffer.from('MZ'),
    });
    await page.locator('.box [data-name="text"]', { hasText: 'Tipo de arquivo não permitido' }).waitFor();
    await page.locator('.box button', { hasText: 'OK' }).click();
  }],
  ['a PDF shows in the frame', async () => {
    await byName('btnRelatorio').click();
    const frame = byName('fmeRelatorio').locator('iframe');
    await until('frame address', async () => /\/cache\/[^/]+\/pessoas\.pdf\?r=\d+$/.test(await frame.getAttribute('src') || '') || await frame.getAttribute('src'));
    const response = await page.request.get(new URL(await frame.getAttribute('src'), page.url()).href);
    assert.equal(response.status(), 200);
    assert.match(response.headers()['content-type'], /application\/pdf/);
    assert.equal((await response.body()).subarray(0, 5).toString(), '%PDF-');
  }],
  ['a download keeps the chosen name', async () => {
    const [download] = await Promise.all([page.waitForEvent('download'), byName('btnBaixar').click()]);
    assert.equal(download.suggestedFilename(), 'relatório pessoas.pdf');
  }],
  ['menus: a group, its entry, and the side tree', async () => {
    await byName('mnuPrincipal').locator('.web-menubar-item', { hasText: '01. Cadastros' }).click();
    await byName('mnuPrincipal').locator('.web-menu-item', { hasText: '01.01. Pessoas' }).click();
    await until('action ran', async () => (await byName('lblAcao').textContent()) === 'acPessoas');
    await byName('menuLateral').locator('.web-tree-row', { hasText: 'Tipos' }).click();
    await until('tree selection', async () => (await byName('menuLateral').locator('.web-tree-row.selected').count()) === 1);
  }],
];

const failed = await runSteps(steps, failures);
await close();
await stopServer(child);
process.exit(failed ? 1 : 0);
