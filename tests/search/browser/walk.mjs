// The patient search walked in Debian's Chromium (headless, through playwright-core): from
// the development run's menu a donor screen opens the dialog; a birth date and a phone are
// typed into the box's masks and found; the rows show their colours; two patients chosen
// with Ctrl go to the merge screen, and the one that stays is handed back to the caller.
// Usage: node walk.mjs <path of search_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';

const binary = process.argv[2];
const { page, failures, close } = await openBrowser();
const byName = (name) => page.locator(`[data-name="${name}"]`).last();
const grid = () => byName('dbgFixo');
const box = () => byName('edConteudo').locator('input');
// Waits until the grid's column (0-based) shows these texts.
const columnIs = (column, texts) => waitInPage(page, `dbgFixo column ${column} is ${texts}`,
  ([c, t]) => {
    const g = [...document.querySelectorAll('[data-name="dbgFixo"]')].pop();
    const cells = g ? [...g.querySelectorAll(`tbody tr td:nth-child(${c + 1})`)].map((td) => td.textContent) : [];
    return JSON.stringify(cells) === JSON.stringify(t);
  }, [column, texts],
  ([c]) => [...([...document.querySelectorAll('[data-name="dbgFixo"]')].pop()?.querySelectorAll(`tbody tr td:nth-child(${c + 1})`) ?? [])].map((td) => td.textContent),
  15000);
const valueIs = (name, text) => waitInPage(page, `${name} holds "${text}"`,
  ([n, t]) => [...document.querySelectorAll(`[data-name="${n}"] input`)].pop()?.value === t, [name, text],
  ([n]) => [...document.querySelectorAll(`[data-name="${n}"] input`)].pop()?.value, 15000);
// A new field empties the box on the server: the typing waits for that.
const search = async (field, text) => {
  const combo = byName('cmbCampo').locator('select');
  if (await combo.evaluate((s) => s.options[s.selectedIndex]?.text) !== field) {
    await combo.selectOption({ label: field });
    await waitInPage(page, 'the box emptied', () => [...document.querySelectorAll('[data-name="edConteudo"] input')].pop()?.value === '');
  } else {
    await box().fill('');
  }
  await box().click();
  await box().pressSequentially(text);
  await byName('btnPesquisa').click();
};

let server = null;
const steps = [
  ['a donor screen opens the patient search', async () => {
    server = await startServer(binary);
    await page.goto(`http://127.0.0.1:${server.port}/`);
    await byName('dbgUnidades').locator('tbody tr').nth(1).waitFor({ timeout: 15000 });
    await byName('btnok').click();
    await page.locator('[data-name="pmnTopo"] .web-menubar-item', { hasText: '01. Cadastros' }).click();
    await page.locator('li[data-name="Bs_Cad_Doador"]').click();
    await byName('btnBusca_Paciente').click();
    await byName('dbgFixo').waitFor({ timeout: 15000 });
    assert.equal(await byName('btnTrocarProntuario').isVisible(), true);
  }],
  ['a birth date typed into its mask finds the patient', async () => {
    await search('Nascimento', '10051980');
    assert.equal(await box().inputValue(), '10/05/1980');
    await columnIs(1, ['101']);
  }],
  ['a phone typed into its mask finds the patient', async () => {
    await search('Telefone', '19987654321');
    await valueIs('edConteudo', '(19)98765-4321');
    await columnIs(1, ['101']);
  }],
  ['the rows show the patients\' colours', async () => {
    await search('Nome', 'CORES');
    await columnIs(2, ['CORES COMUM', 'CORES FLUTUANTE', 'CORES GESTANTE', 'CORES MUDOU', 'CORES OBITO']);
    const colours = await grid().locator('tbody tr').evaluateAll((rows) =>
      rows.map((r) => getComputedStyle(r.querySelectorAll('td')[2]).backgroundColor));
    assert.deepEqual(colours.slice(1), ['rgb(255, 255, 176)', 'rgb(255, 128, 64)', 'rgb(166, 202, 240)', 'rgb(255, 0, 0)']);
    assert.notEqual(colours[0], 'rgb(255, 0, 0)');
    assert.equal(await grid().locator('tbody tr').nth(4).locator('td').first().locator('.icon-bs-obito').count(), 1);
  }],
  ['two patients chosen with Ctrl go to the merge screen', async () => {
    await search('Nome', 'MARIA DA SILVA');
    await columnIs(1, ['101', '102']);
    await grid().locator('tbody tr').nth(1).locator('td').nth(2).click();
    await grid().locator('tbody tr').nth(0).locator('td').nth(2).click({ modifiers: ['Control'] });
    await byName('btnTrocarProntuario').click();
    await valueIs('edDe', '102');
    await valueIs('edPara', '101');
    await byName('btnFechar').click();
    await columnIs(1, ['101']);
    await valueIs('edConteudo', '101');
  }],
  ['the patient that stays is handed back', async () => {
    await byName('btnOk').click();
    await valueIs('edPaciente', '101');
  }],
];

const failed = await runSteps(steps, failures);
if (server) await stopServer(server.child);
await close();
process.exit(failed ? 1 : 0);
