// The development run as a newcomer starts it (`bancosangue design`, its databases made by
// the run itself, its sessions on the ordinary database login of its settings), its
// postal-code service the fake one over HTTPS with a test authority made now, walked in
// Debian's Chromium: on the donor screen the street lookup's "Novo" opens the street
// register, a CEP the service knows fills the new street (its neighbourhood made on the
// way), the save closes the register and the street search lists the new street. On a
// screen of 1366×768 the register fits with its buttons in sight, and axe finds no serious
// or critical violation on the register or the search. The database is read once the run
// has stopped.
// Usage: node default_run.mjs <path of bancosangue> <path of fake_cep>

import assert from 'node:assert/strict';
import { startDefaultRun, startFakeCep, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';
import { screenHelpers } from '../../support/screen.mjs';
import { checkAccessibility } from '../../support/axe.mjs';

const [binary, fakeCep] = process.argv.slice(2);
// A clerk's screen of 1366×768.
const { page, failures, close } = await openBrowser({ viewport: { width: 1366, height: 768 } });
const { byName, valueIs, focusIn, rowsOf, enter, menu, answerBox } = screenHelpers(page);

let service = null;
let run = null;
const steps = [
  ['the development run serves, its postal-code service the fake one', async () => {
    service = await startFakeCep(fakeCep);
    run = await startDefaultRun(binary, { CEP: { EnderecoBase: service.address, ArquivoCA: service.ca } });
    await page.goto(`http://127.0.0.1:${run.port}/`);
    await enter();
  }],
  ['the donor screen\'s street lookup offers "Novo", which opens the street register at the CEP', async () => {
    await menu('01. Cadastros', 'Bs_Cad_Doador');
    await byName('btnIncluir').click();
    await byName('btnBusca_Logradouro').click();
    await byName('frmPesq_Logradouro').waitFor();
    await byName('btnNovo').click();
    await byName('frmLogradouros').waitFor();
    await focusIn('dbeSIGEP');
  }],
  ['a CEP of the service fills the new street', async () => {
    await byName('dbeSIGEP').locator('input').pressSequentially('13083852');
    await page.keyboard.press('Tab');
    await valueIs('dbeNOME', 'AVENIDA ALBERT EINSTEIN');
    await valueIs('dbeBAIRRO', 'CIDADE UNIVERSITARIA');
    await valueIs('dbeMUNICIPIO', 'CAMPINAS');
    await focusIn('dbeNOME');
    assert.deepEqual(service.requests, ['/ws/13083852/piped/']);
    await checkAccessibility(page, 'the street register filled by the lookup');
    // The register fits the screen with its bar of buttons in sight.
    const outside = await page.evaluate(() => ['frmLogradouros', 'btnSalvar', 'btnCancelar'].filter((name) => {
      const r = [...document.querySelectorAll(`[data-name="${name}"]`)].pop().getBoundingClientRect();
      return r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight;
    }));
    assert.deepEqual(outside, []);
  }],
  ['"Salvar" closes the register and the street search lists the new street', async () => {
    await byName('btnSalvar').click();
    await answerBox('Registro salvo com sucesso!');
    await byName('frmLogradouros').waitFor({ state: 'detached' });
    await waitInPage(page, 'the street search lists the new street',
      () => [...document.querySelectorAll('[data-name="dbgLista"] tbody tr')]
        .some((tr) => tr.textContent.includes('AVENIDA ALBERT EINSTEIN')), null,
      () => [...document.querySelectorAll('[data-name="dbgLista"] tbody tr')].map((tr) => tr.textContent), 15000);
    const rows = await rowsOf('dbgLista');
    assert.ok(rows.some((r) => r.startsWith('13083852|AVENIDA|AVENIDA ALBERT EINSTEIN|CIDADE UNIVERSITARIA|CAMPINAS|SP')),
      rows.join('\n'));
    await checkAccessibility(page, 'the street search');
  }],
  ['the database holds the street from the service and its new neighbourhood', async () => {
    await stopServer(run.child);
    assert.deepEqual(run.query(`SELECT R.CD_LOGRADOURO, R.FLG_SIGEP, R.CD_TIPOLOGR, R.CEP, B.CD_MUNICIPIO
      FROM RUAS R JOIN REGIAO B ON B.CD_BAIRRO = R.CD_BAIRRO WHERE R.CD_LOGRADOURO = 13083852`),
    [['13083852', 'C', '8', '13083-852', '3509502']]);
  }],
];

const failed = await runSteps(steps, failures);
if (run) {
  await stopServer(run.child);
  run.remove();
}
if (service) service.stop();
await close();
process.exit(failed ? 1 : 0);
