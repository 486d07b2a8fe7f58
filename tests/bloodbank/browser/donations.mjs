// A donor and a donation walked in Debian's Chromium (headless, through playwright-core):
// the development run's user 1 registers a donor from the menu, schedules a donation for
// him with "Nova Doação", confirms it with a double click on his history, and finds the
// confirmed donation with its next date in the donation screen. After every step the
// walk reads the health database through the test server.
// Usage: node donations.mjs <path of shell_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';
import { screenHelpers } from '../../support/screen.mjs';

const binary = process.argv[2];
const { page, failures, close } = await openBrowser();
const { byName, textIs, rowsOf: rows, answerBox, showTab, enter, menu } = screenHelpers(page);
const donors = page.locator('.web-window', { has: page.locator('[data-name="dbcSTATUS"]') });
const donations = page.locator('.web-window', { has: page.locator('[data-name="dbcFLG_SITUACAO"]') });

const answer = (text, button = 'OK') => answerBox(text, button);
async function fill(name, text) {
  await byName(name).locator('input').fill(text);
  await byName(name).locator('input').press('Tab');
}
async function choose(name, label) {
  await byName(name).locator('select').selectOption({ label });
}
function day(offset) {
  const d = new Date();
  d.setDate(d.getDate() + offset);
  const two = (n) => String(n).padStart(2, '0');
  return { shown: `${two(d.getDate())}/${two(d.getMonth() + 1)}/${d.getFullYear()}`,
    stored: `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}` };
}

let server = null;
const query = (sql) => server.query('health', sql);
// The new donor's donations: unit, date, situation and next date (the number is the unit's
// next, whatever the demo used before).
const donationsOf = (donor) => query(
  `SELECT CD_UNIDADE, DT_DOACAO, FLG_SITUACAO, DT_PROXIMA FROM BS_DOACAO WHERE CD_DOADOR = ${donor}`);

let donor = null; // the new donor's number
const scheduled = day(2);
const today = day(0);
const next = day(60);
const steps = [
  ['a new donor is registered from the menu', async () => {
    server = await startServer(binary, ['design']);
    await page.goto(`http://127.0.0.1:${server.port}/`);
    await enter();
    await menu('01. Cadastros', 'Bs_Cad_Doador');
    await donors.waitFor();
    assert.equal(await donors.locator('.web-title-text').first().textContent(), '.: Cadastro de Doadores de Sangue');
    await byName('btnIncluir').click();
    await fill('dbeNOME', 'paulo roberto dias');
    await choose('dbcSEXO', 'M');
    await fill('dbeDATANASCIMENTO', '12/08/1988');
    await choose('dbcSTATUS', 'Apto');
    await byName('btnSalvar').click();
    await answer('Registro salvo com sucesso!');
    // The register's next number, after the demo's donors.
    const saved = await query(
      "SELECT CD_DOADOR, NOME, SEXO, DATANASCIMENTO, STATUS FROM BS_DOADOR WHERE NOME = 'PAULO ROBERTO DIAS'");
    assert.equal(saved.length, 1);
    [[donor]] = saved;
    assert.ok(Number(donor) > 1, donor);
    assert.deepEqual(saved[0].slice(1), ['PAULO ROBERTO DIAS', 'M', '1988-08-12', 'APTO                ']);
    assert.deepEqual(await donationsOf(donor), []);
  }],
  ['"Nova Doação" schedules a donation for him', async () => {
    await showTab('pgcPrincipal', 'Visualizar');
    await textIs('lblRegistro', '1/1');
    await byName('btnConfirmar').click();
    await answer('Deseja cadastrar uma nova doação?', 'Sim');
    await donations.waitFor();
    assert.equal(await byName('dbeNOME').last().locator('input').inputValue(), 'PAULO ROBERTO DIAS');
    await fill('dbeDT_DOACAO', scheduled.shown);
    await choose('dbcFLG_SITUACAO', 'Agendada');
    await byName('btnSalvar').click();
    await answer('Registro salvo com sucesso!');
    await donations.waitFor({ state: 'detached' });
    assert.deepEqual(await donationsOf(donor), [['1', scheduled.stored, 'A', null]]);
    await waitInPage(page, 'the history shows the scheduled donation',
      () => document.querySelectorAll('[data-name="dbgDoacoes"] tbody tr').length === 1, null,
      () => document.querySelector('[data-name="dbgDoacoes"]')?.innerText, 15000);
  }],
  ['a double click on the history confirms it', async () => {
    await byName('dbgDoacoes').locator('tbody tr').first().dblclick();
    await donations.waitFor();
    await textIs('lblPrevisao', scheduled.shown);
    await choose('dbcFLG_SITUACAO_C', 'Confirmada');
    await byName('btnSalvar').click();
    await answer('A data informada é menor que a data prevista. Deseja continuar mesmo assim?', 'Sim');
    await answer('Registro salvo com sucesso!');
    await donations.waitFor({ state: 'detached' });
    assert.deepEqual(await donationsOf(donor), [['1', today.stored, 'C', next.stored]]);
    await waitInPage(page, 'the history shows the confirmed picture',
      () => !!document.querySelector('[data-name="dbgDoacoes"] tbody tr .icon-bs-confirmar'), null,
      () => document.querySelector('[data-name="dbgDoacoes"]')?.innerHTML, 15000);
    assert.deepEqual((await rows('dbgDoacoes')).map((r) => r.split('|')[1]), [today.shown]);
  }],
  ['the donation screen lists it as "C" with its next date', async () => {
    await byName('btnSair').click();
    await donors.waitFor({ state: 'detached' });
    await menu('02. Doação de Sangue', 'Bs_Doacao');
    await donations.waitFor();
    await showTab('pgcPrincipal', 'Visualizar');
    const [[number]] = await query(`SELECT CD_DOACAO FROM BS_DOACAO WHERE CD_DOADOR = ${donor}`);
    await fill('edCodigoReq', number);
    await byName('btnPesquisa').click();
    await textIs('lblRegistro', '1/1');
    const [row] = await rows('dbgLista');
    assert.deepEqual(row.split('|').slice(1, 5), [number, today.shown, 'PAULO ROBERTO DIAS', next.shown]);
    assert.ok(await byName('dbgLista').locator('tbody tr').first().locator('.icon-bs-confirmar').count());
    assert.deepEqual(await donationsOf(donor), [['1', today.stored, 'C', next.stored]]);
    await byName('btnSair').click();
    await donations.waitFor({ state: 'detached' });
  }],
];

const failed = await runSteps(steps, failures);
if (server) await stopServer(server.child);
await close();
process.exit(failed ? 1 : 0);
