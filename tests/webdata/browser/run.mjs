// Browser tests of the data controls: the test application on 127.0.0.1 (over a
// throw-away embedded database) driven by Debian's Chromium, headless, through
// playwright-core (installed in files/js by scripts/setup).
// Usage: node run.mjs <path of webdata_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';

const { child, port } = await startServer(process.argv[2]);
const { page, failures, close } = await openBrowser({ acceptDownloads: true });

const byName = (name) => page.locator(`[data-name="${name}"]`).last();
const grid = byName('dbgPessoas');
const cellTexts = (column) => grid.locator(`tbody tr td:nth-child(${column + 1})`).allTextContents();
const inputOf = (name) => byName(name).locator('input').first();

// Page-side readers for the waits below.
await page.addInitScript(() => {
  const last = (name) => [...document.querySelectorAll(`[data-name="${name}"]`)].pop();
  window.probe = {
    column: (name, n) => [...(last(name)?.querySelectorAll('tbody tr') || [])].map((tr) => tr.children[n]?.textContent),
    value: (name) => last(name)?.querySelector('input')?.value,
    text: (name) => last(name)?.textContent,
    attribute: (name, attribute) => last(name)?.querySelector('input')?.getAttribute(attribute),
  };
});
const until = (what, predicate, arg, describe) => waitInPage(page, what, predicate, arg, describe);
const firstNameIs = (name) => until(`first name ${name}`, (n) => probe.column('dbgPessoas', 1)[0] === n, name,
  () => probe.column('dbgPessoas', 1)[0]);
const valueIs = (control, value) => until(`${control} shows "${value}"`, ([c, v]) => probe.value(c) === v, [control, value],
  ([c]) => probe.value(c));
const answered = () => until('every event answered', () => window.webApp.connection.settled());

const steps = [
  ['a grid pages, sorts and selects', async () => {
    await page.goto(`http://127.0.0.1:${port}/`);
    await grid.locator('tbody tr').first().waitFor();
    assert.equal(await grid.locator('tbody tr').count(), 10);
    assert.equal((await cellTexts(1))[0], 'ANA');
    await grid.locator('.web-grid-page', { hasText: '›' }).click();
    await firstNameIs('KATIA');
    await grid.locator('th', { hasText: 'Nome' }).click();             // ascending
    await until('sorted ascending', () => {
      const names = probe.column('dbgPessoas', 1);
      return names.length === 10 && names.join() === [...names].sort().join();
    }, null, () => probe.column('dbgPessoas', 1));
    assert.equal(await grid.locator('th.sort-asc').textContent(), 'Nome');
    await grid.locator('th', { hasText: 'Nome' }).click();             // descending
    await grid.locator('th.sort-desc').waitFor();
    await grid.locator('.web-grid-page', { hasText: '«' }).click();
    await firstNameIs('ZECA');
    await grid.locator('tbody tr').nth(2).locator('td').nth(1).click();
    await valueIs('dbeNome', 'XAVIER');
    await grid.locator('tbody tr').nth(4).click({ modifiers: ['Control'] });
    await until('two rows selected', () => document.querySelectorAll('[data-name="dbgPessoas"] tbody tr.selected').length === 2);
    await valueIs('dbeNome', 'VITOR');   // the last clicked row is current
    assert.equal(await byName('lblPosicao').textContent(), '5/30');   // the row's place in the sorted list
  }],
  ['a cell is edited in place', async () => {
    const nameCell = grid.locator('tbody tr.current td').nth(1);
    await nameCell.click();
    const editor = grid.locator('.web-grid-editor');
    await editor.waitFor();
    assert.deepEqual(await editor.evaluate((i) => [i.value, i.selectionStart, i.selectionEnd]), ['VITOR', 0, 5],
      'the editor opens on the cell\'s text, all of it selected');
    await editor.fill('vitoria');
    await editor.press('Enter');
    await grid.locator('tbody tr.current td:nth-child(2)', { hasText: /^VITORIA$/ }).waitFor();
    assert.equal(await inputOf('dbeNome').inputValue(), 'VITORIA');
    await byName('btnCancelar').click();
    await valueIs('dbeNome', 'VITOR');
  }],
  ['a slow double-click opens the row it began on, though that row became current between its clicks', async () => {
    const cell = grid.locator('tbody tr').nth(1).locator('td').first();
    const id = await cell.textContent();
    await cell.scrollIntoViewIfNeeded();
    const box = await cell.boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.up();
    await page.mouse.down({ clickCount: 2 });
    await until('the row current', () => document.querySelectorAll('[data-name="dbgPessoas"] tbody tr')[1]
      .classList.contains('current'));
    await page.mouse.up({ clickCount: 2 });
    await until(`dblclick ${id}`, (t) => probe.text('lblEventos') === t, `dblclick ${id}`, () => probe.text('lblEventos'));
  }],
  ['a mask formats a CPF', async () => {
    const cpf = inputOf('dbeCpf');
    assert.equal(await cpf.getAttribute('placeholder'), '___.___.___-__');
    await cpf.click();
    await cpf.pressSequentially('12345678909');
    assert.equal(await cpf.inputValue(), '123.456.789-09');
    await cpf.press('Enter');
    await answered();
    assert.equal(await cpf.inputValue(), '123.456.789-09');   // the server's answer keeps the mask
    await byName('btnCancelar').click();
    await valueIs('dbeCpf', '');
    // A plain edit takes a mask at run time, and loses it again.
    const plain = byName('edtCpf').locator('input');
    await byName('btnMascara').click();
    await until('mask set', () => probe.attribute('edtCpf', 'placeholder') === '___.___.___-__');
    await plain.pressSequentially('98765432100');
    assert.equal(await plain.inputValue(), '987.654.321-00');
    await byName('btnMascara').click();
    await until('mask removed', () => probe.attribute('edtCpf', 'placeholder') === '');
  }],
  ['a date completes', async () => {
    const date = inputOf('edtData');
    assert.equal(await date.inputValue(), '');                        // the zero date shows empty
    await date.click();
    await date.pressSequentially('05');
    await byName('edtCpf').locator('input').click();
    const now = new Date();
    const expected = `05/${String(now.getMonth() + 1).padStart(2, '0')}/${now.getFullYear()}`;
    await valueIs('edtData', expected);
    await byName('edtData').locator('.web-date-trigger').click();
    const week = await page.locator('.web-calendar-week').allTextContents();
    assert.equal(week[0], 'D');                                       // Sunday first
    await page.locator('.web-calendar-day', { hasText: /^12$/ }).click();
    await until('picked date', () => probe.value('edtData').startsWith('12/'), null, () => probe.value('edtData'));
  }],
  ['a combo that takes typed text offers its items and stores what the typed item stores', async () => {
    const combo = byName('dbcSexoDigitado');
    const typed = combo.locator('input');
    assert.equal(await combo.locator('select').count(), 0);
    assert.deepEqual(await combo.locator('datalist option').evaluateAll((os) => os.map((o) => o.value)),
      ['Feminino', 'Masculino']);
    assert.equal(await typed.getAttribute('list'), await combo.locator('datalist').getAttribute('id'));
    assert.equal(await page.locator(`#${await typed.getAttribute('aria-labelledby')}`).textContent(), 'Sexo (digitado)');
    // The list combo bound to the same field shows what the typed text stored.
    const picked = () => page.evaluate(() => [...document.querySelectorAll('[data-name="dbcSexo"] select')].pop().selectedIndex);
    for (const [text, index] of [['Masculino', 1], ['Feminino', 0]]) {
      await typed.fill(text);
      await typed.press('Tab');
      await until(`"${text}" stored`, (i) => [...document.querySelectorAll('[data-name="dbcSexo"] select')].pop()
        .selectedIndex === i, index, picked);
      assert.equal(await typed.inputValue(), text);
    }
    await byName('btnCancelar').click();
    await answered();
  }],
  ['an upload arrives', async () => {
    await byName('updArquivo').locator('input[type=file]').setInputFiles({
      name: 'laudo.pdf', mimeType: 'application/pdf', buffer: Buffer.concat([Buffer.from('%PDF-1.4 '), Buffer.alloc(50000, 120)]),
    });
    await waitInPage(page, 'upload done', () => probe.text('lblUpload').startsWith('laudo.pdf 50009 %PDF-1.4'), null,
      () => probe.text('lblUpload'), 10000);
    await byName('updArquivo').locator('input[type=file]').setInputFiles({
      name: 'virus.exe', mimeType: 'application/octet-stream', buffer: Buffer.from('MZ'),
    });
    await page.locator('.box [data-name="text"]', { hasText: 'Tipo de arquivo não permitido' }).waitFor();
    await page.locator('.box button', { hasText: 'OK' }).click();
  }],
  ['a PDF shows in the frame', async () => {
    await byName('btnRelatorio').click();
    const frame = byName('fmeRelatorio').locator('iframe');
    await until('frame address', () => /\/cache\/[^/]+\/pessoas\.pdf\?r=\d+$/.test(document.querySelector('[data-name="fmeRelatorio"] iframe').getAttribute('src') || ''),
      null, () => document.querySelector('[data-name="fmeRelatorio"] iframe').getAttribute('src'));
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
    await until('action ran', () => probe.text('lblAcao') === 'acPessoas', null, () => probe.text('lblAcao'));
    await byName('menuLateral').locator('.web-tree-row', { hasText: 'Tipos' }).click();
    await byName('menuLateral').locator('.web-tree-row.selected', { hasText: 'Tipos' }).waitFor();
  }],
];

const failed = await runSteps(steps, failures);
await close();
await stopServer(child);
process.exit(failed ? 1 : 0);
