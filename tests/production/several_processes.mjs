// Two server processes of one installation on one Firebird server, behind Debian's nginx set
// up from deploy/nginx-bancosangue.conf (TLS, the page's WebSocket, the client's address,
// sticky routing), as tests/production/instalacao_teste makes them; walked in Chromium by
// four browsers that share nothing (a hospital's four desks). The TLS answer carries the
// process's cookie and refuses names the installation does not accept; the portal's signed
// links put two pages on each process; the address a browser writes in X-Forwarded-For
// reaches no process; all four pages reserve the same bag and save at once: exactly one
// reservation, every other page told in Portuguese; a reloaded page stays on its process,
// session and open screen included; one process killed, the other serves, the pages whose
// process died starting afresh there.
// Usage: node several_processes.mjs <instalacao_teste> <bancosangue> <nginx>

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import https from 'node:https';
import { startServer, stopServer, openIsolatedPages, runSteps, waitInPage } from '../support/browser.mjs';
import { screenHelpers } from '../support/screen.mjs';

const [helper, bancosangue, nginx] = process.argv.slice(2);
const bag = 'B0000000001';
const forged = '203.0.113.77';
const { contexts, pages, failures, close } = await openIsolatedPages(4, (i) => ({
  ignoreHTTPSErrors: true, // the test authority is no authority Chromium knows; node checks it below
  ...(i === 0 ? { extraHTTPHeaders: { 'X-Forwarded-For': forged } } : {}),
}));
const screens = pages.map((page) => screenHelpers(page));

let server = null;
let processes = {}; // A|B -> "127.0.0.1:PORT"
const base = () => `https://localhost:${server.port}`;
const processOf = async (i) => (await contexts[i].cookies()).find((c) => c.name === 'bancosangue_processo')?.value;
const nameOf = (address) => Object.keys(processes).find((name) => processes[name] === address);
const logOf = async (name) => (await server.ask(`log ${name}`))[0][0];
const sessionsOn = async (name) => ((await logOf(name)).match(/sessão iniciada/g) ?? []).length;
const health = (sql) => server.query('health', sql);
// The main form with the administrator's unit (a production run leaves the user's name to
// the portal's own header).
const mainForm = (i) => screens[i].textIs('lblUnidade_Atual', 'HEMOCENTRO MUNICIPAL');
const requisitions = (i) => pages[i].locator('.web-window', { has: pages[i].locator('[data-name="dbeNMATRICULA"]') });
// The page of a fresh signed link of the portal, on whichever process nginx gives it.
const openLink = async (i) => {
  const [[link]] = await server.ask('link');
  await pages[i].goto(`${base()}${link}`);
  await mainForm(i);
};
// An HTTPS request checked against the test authority, naming `host`.
const fetchPage = (host) => new Promise((resolve, reject) => {
  const request = https.request({ host: '127.0.0.1', servername: 'localhost', port: server.port, path: '/',
    headers: { Host: host }, ca: readFileSync(server.output().match(/^autoridade (.+)$/m)[1]) }, (answer) => {
    answer.resume();
    answer.on('end', () => resolve(answer));
  });
  request.on('error', reject);
  request.end();
});
const firstCells = (i, grid, expected, column) => waitInPage(pages[i], `${grid} shows ${expected}`,
  ([g, e, c]) => JSON.stringify([...[...document.querySelectorAll(`[data-name="${g}"]`)].pop()
    ?.querySelectorAll('tbody tr') ?? []].map((tr) => tr.querySelectorAll('td')[c]?.textContent)) === e,
  [grid, JSON.stringify(expected), column], ([g]) => [...document.querySelectorAll(`[data-name="${g}"] tbody tr`)]
    .map((tr) => tr.textContent), 15000);
const typeInCell = async (i, grid, text) => {
  const { byName } = screens[i];
  await byName(grid).locator('tbody tr').first().locator('td').first().click();
  const editor = byName(grid).locator('.web-grid-editor');
  await editor.waitFor();
  await editor.fill(text);
  await editor.press('Enter');
};
const topBoxText = async (i) => {
  const box = pages[i].locator('.web-window.box').last();
  await box.waitFor({ timeout: 60000 });
  return box.locator('[data-name="text"]').textContent();
};

const steps = [
  ['nginx answers over TLS with the process that served, and refuses names not accepted', async () => {
    server = await startServer(helper, [bancosangue, nginx]);
    processes = Object.fromEntries([...server.output().matchAll(/^processo (A|B) (\S+)$/gm)].map((m) => [m[1], m[2]]));
    assert.deepEqual(Object.keys(processes).sort(), ['A', 'B']);
    const page = await fetchPage('localhost');
    assert.equal(page.statusCode, 200);
    assert.match(page.headers['strict-transport-security'], /max-age=/);
    const cookie = page.headers['set-cookie'].find((c) => c.startsWith('bancosangue_processo='));
    assert.ok(Object.values(processes).includes(cookie.split(';')[0].split('=')[1]), cookie);
    assert.match(cookie, /; Secure; HttpOnly; SameSite=Strict$/);
    assert.equal((await fetchPage('outro.exemplo')).statusCode, 421);
  }],
  ['the portal\'s links put two of the four pages on each process', async () => {
    for (let i = 0; i < pages.length; i++) await openLink(i);
    const where = await Promise.all(pages.map((_, i) => processOf(i)));
    assert.deepEqual(where.map(nameOf).sort(), ['A', 'A', 'B', 'B'], where.join(' '));
    assert.equal(await sessionsOn('A'), 2);
    assert.equal(await sessionsOn('B'), 2);
  }],
  ['the address a browser writes in X-Forwarded-For reaches no process', async () => {
    for (const name of ['A', 'B']) {
      const log = await logOf(name);
      assert.ok(!log.includes(forged), log);
      assert.match(log, /sessão iniciada: .* endereço 127\.0\.0\.1/);
    }
  }],
  ['each page makes a requisition of patient 1 with red cells and the same bag', async () => {
    for (let i = 0; i < pages.length; i++) {
      const { byName, valueIs, showTab, menu } = screens[i];
      await menu('03. Gestão de Bolsas', 'Bs_Requisicao');
      await requisitions(i).waitFor();
      await byName('btnIncluir').click();
      await byName('dbeNMATRICULA').locator('input').fill('1');
      await pages[i].keyboard.press('Tab');
      await valueIs('dbeNOME', 'JOSE CARLOS DE OLIVEIRA');
      await showTab('pgcCadastro', 'Componentes Solicitados');
      await byName('sbComponentes_Incluir').click();
      await typeInCell(i, 'dbgComponentes', 'CH');
      await firstCells(i, 'dbgComponentes', ['CH'], 0);
      await showTab('pgcCadastro', 'Reserva de Bolsas');
      await byName('sbBolsas_Incluir').click();
      await typeInCell(i, 'dbgBolsas', bag);
      await firstCells(i, 'dbgBolsas', ['CH'], 1);
    }
  }],
  ['all four save at once: one reservation, every other page told in Portuguese', async () => {
    await Promise.all(screens.map(({ byName }) => byName('btnSalvar').click()));
    const said = await Promise.all(pages.map((_, i) => topBoxText(i)));
    const refused = `A bolsa ${bag} não está em estoque e não pode ser usada nesta requisição.`;
    assert.deepEqual([...said].sort(), ['Registro salvo com sucesso!', refused, refused, refused].sort(), said.join(' / '));
    assert.deepEqual(await health(`SELECT COUNT(*), MIN(FLG_STATUS_BOLSA) FROM BS_REQ_BOLSA WHERE CD_BOLSA = '${bag}'`),
      [['1', 'R']]);
    assert.deepEqual(await health(`SELECT FLG_STATUS FROM BS_BOLSA WHERE CD_BOLSA = '${bag}'`), [['R']]);
    assert.deepEqual(await health('SELECT COUNT(*) FROM BS_REQUISICAO'), [['1']]);
    for (let i = 0; i < pages.length; i++) await screens[i].answerBox(said[i]);
  }],
  ['a page reloaded twice stays on its process, with its session and its open screen', async () => {
    const before = await processOf(1);
    const sessions = { A: await sessionsOn('A'), B: await sessionsOn('B') };
    for (let reload = 0; reload < 2; reload++) {
      await pages[1].reload();
      await mainForm(1);
      await requisitions(1).waitFor();
      assert.equal(await processOf(1), before);
    }
    assert.deepEqual({ A: await sessionsOn('A'), B: await sessionsOn('B') }, sessions, 'no session started anew');
  }],
  ['one process killed: the other serves, and the pages of the dead one start afresh there', async () => {
    const where = await Promise.all(pages.map((_, i) => processOf(i)));
    const dead = nameOf(where[0]);
    const alive = dead === 'A' ? 'B' : 'A';
    const orphans = pages.map((_, i) => i).filter((i) => where[i] === processes[dead]);
    const living = pages.map((_, i) => i).find((i) => where[i] === processes[alive]);
    const sessions = await sessionsOn(alive);
    await server.ask(`mata ${dead}`);
    // One page is reloaded by its user; the other finds its socket gone and starts again.
    await pages[0].reload();
    for (const i of orphans) {
      await requisitions(i).waitFor({ state: 'detached', timeout: 30000 });
      await mainForm(i);
      assert.equal(await processOf(i), processes[alive], `page ${i}`);
    }
    assert.equal(await sessionsOn(alive), sessions + orphans.length);
    // A page that was on the living process keeps its session and its screen.
    await pages[living].reload();
    await mainForm(living);
    await requisitions(living).waitFor();
    assert.equal(await sessionsOn(alive), sessions + orphans.length);
  }],
];

// What shows why a step failed: each page's text and what each process wrote.
const keepFailure = async () => {
  for (const [i, page] of pages.entries()) console.log(`# page ${i}: ${(await page.innerText('body')).slice(0, 400)}`);
  for (const name of Object.keys(processes)) console.log(`# process ${name}:\n${(await logOf(name)).slice(-2000)}`);
};
const failed = await runSteps(steps, failures, { onFailure: keepFailure });
if (server) await stopServer(server.child);
await close();
process.exit(failed ? 1 : 0);
