// The patient road of the development run as a newcomer starts it (`bancosangue design`,
// its databases made by the run itself, its sessions on the ordinary database login),
// walked in Debian's Chromium with its fake camera: the menu opens the patient register;
// a name spelt differently finds the demo's patient; a new patient is typed in with a bad
// CPF refused and the focus given back, a good CPF and health card, the question about a
// look-alike name answered, and saved; then a photo is taken with the webcam and stored as
// a 320 x 240 JPEG. Then the patient search, opened from the donor register, lists the
// demo's woman registered twice; "Unificar Cadastros" merges her second record into the
// first, and the kept one holds the other's requisition, donor record and photo. The
// databases are read once the run has stopped.
// Usage: node patient_road.mjs <path of bancosangue>

import assert from 'node:assert/strict';
import { startDefaultRun, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';
import { screenHelpers } from '../../support/screen.mjs';

const [binary] = process.argv.slice(2);
const { page, failures, close } = await openBrowser({
  args: ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream'],
});
const { byName, valueIs, focusIn, rowsOf, showTab, enter, menu, answerBox } = screenHelpers(page);

// Types into a field as a clerk does and leaves it with Tab (its checks run on the server).
const typeAndLeave = async (name, text) => {
  const input = byName(name).locator('input');
  await input.click();
  await input.fill('');
  await input.pressSequentially(text);
  await page.keyboard.press('Tab');
};

let run = null;
const steps = [
  ['the development run serves and the administrator enters the blood bank', async () => {
    run = await startDefaultRun(binary);
    await page.goto(`http://127.0.0.1:${run.port}/`);
    await enter();
  }],
  ['the menu "Pacientes" opens the patient register at its number box', async () => {
    await menu('01. Cadastros', 'Bs_Cad_Pacientes');
    await byName('frmPaciente').waitFor();
    await focusIn('edPaciente');
  }],
  ['a name spelt differently finds the demo\'s patient under both her spellings', async () => {
    await byName('edNome').locator('input').fill('teresa cristina de sousa');
    await byName('edNome').locator('input').press('Enter');
    await waitInPage(page, 'the list shows two patients',
      () => document.querySelectorAll('[data-name="dbgLista"] tbody tr').length === 2, null,
      () => [...document.querySelectorAll('[data-name="dbgLista"] tbody tr')].map((tr) => tr.textContent), 15000);
    const rows = await rowsOf('dbgLista');
    assert.ok(rows[0].startsWith('5|TEREZA CRISTINA DE SOUZA|F|14/08/1975'), rows.join('\n'));
    assert.ok(rows[1].startsWith('6|THEREZA CRISTINA DE SOUSA|F|14/08/1975'), rows.join('\n'));
  }],
  ['"Inserir" starts a new patient, and a look-alike name asks whether to see the others', async () => {
    await byName('btnIncluir').click();
    await focusIn('dbeNOME');
    await typeAndLeave('dbeNOME', 'TERESA CRISTINA SOUZA');
    await answerBox('Já existe(m) paciente(s) cadastrada(s) com o mesmo nome ou muito parecido, deseja visualizar?',
      'Não');
    await typeAndLeave('dbeDATANASCIMENTO', '02/02/1992');
    await typeAndLeave('dbeMAE', 'LUCIA SOUZA');
  }],
  ['a bad CPF is refused and the focus goes back to it', async () => {
    await typeAndLeave('dbeCPF', '12345678900');
    await answerBox('CPF inválido! Verifique.');
    await focusIn('dbeCPF');
  }],
  ['a good CPF and health card pass, and the patient is saved', async () => {
    await typeAndLeave('dbeCPF', '39053344705');
    await typeAndLeave('dbeNCARTAO', '898001160660001');
    await byName('btnSalvar').click();
    await answerBox('Registro salvo com sucesso!');
    await waitInPage(page, 'the list stands on the new patient',
      () => [...document.querySelectorAll('[data-name="dbgLista"] tbody tr')]
        .some((tr) => tr.textContent.includes('TERESA CRISTINA SOUZA')), null, null, 15000);
  }],
  ['the webcam takes a photo with the camera, kept in the record', async () => {
    await byName('btnAlterar').click();
    await showTab('pgcCadastro', 'Fotos');
    await byName('btnWebcamFoto1').click();
    await byName('frmWebCam').waitFor();
    await waitInPage(page, 'the camera plays', () => {
      const video = document.querySelector('[data-name="hfrWebCamPic"] video');
      return !!video && video.readyState >= 2 && video.videoWidth > 0;
    }, null, () => document.querySelector('[data-name="hfrWebCamPic"] video')?.readyState, 15000);
    await byName('hfrWebCamPic').locator('button', { hasText: 'Tirar foto' }).click();
    await byName('frmWebCam').waitFor({ state: 'detached', timeout: 15000 });
    await waitInPage(page, 'the photo shows', () => {
      const img = document.querySelector('[data-name="dbiFOTO1"] img');
      return !!img && img.complete && img.naturalWidth > 0;
    }, null, null, 15000);
    await byName('btnSalvar').click();
    await answerBox('Registro salvo com sucesso!');
  }],
  ['the patient search lists the demo\'s woman registered twice under both numbers', async () => {
    await byName('btnSair').click();
    await byName('frmPaciente').waitFor({ state: 'detached', timeout: 15000 });
    // A new donor copies a patient's data: the search opens with its merge button.
    await menu('01. Cadastros', 'Bs_Cad_Doador');
    await byName('btnIncluir').click();
    await byName('btnBusca_Paciente').click();
    await byName('dbgFixo').waitFor({ timeout: 15000 });
    await byName('edConteudo').locator('input').fill('TEREZA CRISTINA DE SOUZA');
    await byName('btnPesquisa').click();
    await waitInPage(page, 'the list shows patients 5 and 6', () => {
      const numbers = [...document.querySelectorAll('[data-name="dbgFixo"] tbody tr')]
        .map((tr) => tr.querySelectorAll('td')[1]?.textContent);
      return numbers.includes('5') && numbers.includes('6');
    }, null, null, 15000);
  }],
  ['"Unificar Cadastros" with both chosen merges the second record into the first', async () => {
    const rows = await rowsOf('dbgFixo');
    const row = (number) => rows.findIndex((r) => r.split('|')[1] === number);
    // The one clicked last stays.
    await byName('dbgFixo').locator('tbody tr').nth(row('6')).locator('td').nth(2).click();
    await byName('dbgFixo').locator('tbody tr').nth(row('5')).locator('td').nth(2).click({ modifiers: ['Control'] });
    await byName('btnTrocarProntuario').click();
    await byName('frmUnifica_Pacientes').waitFor({ timeout: 15000 });
    await valueIs('edDe', '6');
    await valueIs('edPara', '5');
    await valueIs('dbeNOME', 'THEREZA CRISTINA DE SOUSA');
    await valueIs('dbeNOMED', 'TEREZA CRISTINA DE SOUZA');
    await byName('btnConfirmar').click();
    await answerBox('Deseja realmente unificar os registros informados?', 'Sim');
    await answerBox('Unificação realizada com sucesso!');
    await byName('frmUnifica_Pacientes').waitFor({ state: 'detached', timeout: 15000 });
  }],
  ['the search then finds one patient, who holds the other\'s requisition', async () => {
    await waitInPage(page, 'the list shows patient 5 alone', () =>
      JSON.stringify([...document.querySelectorAll('[data-name="dbgFixo"] tbody tr')]
        .map((tr) => tr.querySelectorAll('td')[1]?.textContent)) === '["5"]', null, null, 15000);
    await byName('edConteudo').locator('input').fill('');
    await byName('cmbCampo').locator('select').selectOption({ label: 'Nome' });
    await byName('edConteudo').locator('input').fill('TEREZA CRISTINA DE SOUZA');
    await byName('btnPesquisa').click();
    await waitInPage(page, 'the name lists 5 and not 6', () => {
      const numbers = [...document.querySelectorAll('[data-name="dbgFixo"] tbody tr')]
        .map((tr) => tr.querySelectorAll('td')[1]?.textContent);
      return numbers.includes('5') && !numbers.includes('6');
    }, null, null, 15000);
  }],
  ['the databases hold the patient and a 320 x 240 JPEG of the camera', async () => {
    await stopServer(run.child);
    const [[numero, cpf, cartao]] = run.query(
      "SELECT NMATRICULA, CPF, NCARTAO FROM CADSOCIAL WHERE NOME = 'TERESA CRISTINA SOUZA'");
    assert.deepEqual([cpf, cartao], ['390.533.447-05', '898001160660001']);
    // A baseline JPEG's frame header (SOF0) gives the height and width after its marker.
    const [[tamanho, inicio]] = run.query(`SELECT OCTET_LENGTH(FOTO1), CAST(SUBSTRING(FOTO1 FROM 1 FOR 3) AS
      VARCHAR(3) CHARACTER SET OCTETS) FROM FOTOS WHERE NMATRICULA = ${numero}`, 'photos');
    assert.ok(Number(tamanho) > 1000, tamanho);
    assert.equal(inicio.toUpperCase(), 'FFD8FF');
    const [[hex]] = run.query(`SELECT CAST(SUBSTRING(FOTO1 FROM 1 FOR 1000) AS VARCHAR(1000) CHARACTER SET OCTETS)
      FROM FOTOS WHERE NMATRICULA = ${numero}`, 'photos');
    const sof = hex.toUpperCase().search(/FFC[0-2]/);
    assert.ok(sof > 0, 'a frame header');
    const altura = parseInt(hex.substr(sof + 10, 4), 16);
    const largura = parseInt(hex.substr(sof + 14, 4), 16);
    assert.deepEqual([largura, altura], [320, 240]);
    // The merge: the requisition and the donor of the record that went are the kept one's.
    assert.deepEqual(run.query('SELECT NMATRICULA FROM BS_REQUISICAO WHERE CD_UNIDADE = 2 AND CD_REQUISICAO = 1'),
      [['5']]);
    assert.deepEqual(run.query('SELECT NMATRICULA FROM BS_DOADOR WHERE CD_DOADOR = 2'), [['5']]);
    assert.deepEqual(run.query('SELECT COUNT(*) FROM CADSOCIAL WHERE NMATRICULA = 6'), [['0']]);
    assert.deepEqual(run.query('SELECT NMATRICULA FROM FOTOS WHERE NMATRICULA IN (5, 6)', 'photos'), [['5']]);
  }],
];

const failed = await runSteps(steps, failures);
if (run) {
  await stopServer(run.child);
  run.remove();
}
await close();
process.exit(failed ? 1 : 0);
