// The patient road of the development run as a newcomer starts it (`bancosangue design`,
// its databases made by the run itself, its sessions on the ordinary database login),
// walked in Debian's Chromium with its fake camera: the menu opens the patient register;
// a name spelt differently finds the demo's patient; a new patient is typed in with a bad
// CPF refused and the focus given back, a good CPF and health card, the question about a
// look-alike name answered, and saved; "Anexos" attaches a PNG and a PDF to that patient,
// the picture and then the PDF shown in their frames; then a photo is taken with the webcam
// and stored as a 320 x 240 JPEG, and the print menu's registration form of the new patient
// shows in the print viewer. A second new patient is looked up in the national register
// (its fake, with the institution's certificate the run's settings row took) and the
// candidate chosen fills the record, which is then cancelled. The history menu shows a demo
// patient's attendances and prints them in the viewer. Then the patient search, opened from
// the donor register, lists the
// demo's woman registered twice; "Unificar Cadastros" merges her second record into the
// first, and the kept one holds the other's requisition, donor record and photo. The
// databases are read once the run has stopped.
// Usage: node patient_road.mjs <path of bancosangue> <path of fake_cadsus>

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startDefaultRun, startFakeCadsus, stopServer, openBrowser, runSteps, waitInPage }
  from '../../support/browser.mjs';
import { screenHelpers } from '../../support/screen.mjs';
import { checkAccessibility } from '../../support/axe.mjs';

const [binary, fakeCadsus] = process.argv.slice(2);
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
let cadsus = null;
const steps = [
  ['the development run serves and the administrator enters the blood bank', async () => {
    cadsus = await startFakeCadsus(fakeCadsus);
    run = await startDefaultRun(binary, { CADSUS: { EnderecoBase: cadsus.address, EnderecoToken: cadsus.tokenAddress,
      ArquivoCA: cadsus.ca, PastaDemonstracao: cadsus.folder } });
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
  ['"Anexos" attaches a PNG and a PDF to the new patient, each shown as it is loaded', async () => {
    await byName('btnAnexos').click();
    await byName('frmAnexos_Paciente').waitFor();
    const anexa = async (tipo, nota, arquivo) => {
      await byName('btnIncluir').click();
      await byName('dblID_TIPO_ANEXO').locator('select').selectOption({ label: tipo });
      await typeAndLeave('dbeOBSERVACAO', nota);
      await byName('btnCarregar').click();
      await byName('uplAnexo').locator('input[type=file]').setInputFiles(arquivo);
    };
    // A 1 x 1 picture.
    const png = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==',
      'base64');
    await anexa('COMPROVANTE DE RESIDENCIA', 'Conta de luz', { name: 'conta de luz.png', mimeType: 'image/png', buffer: png });
    await waitInPage(page, 'the picture shows', () => {
      const img = document.querySelector('[data-name="dbiANEXO"] img');
      return !!img && img.complete && img.naturalWidth > 0;
    }, null, null, 15000);
    await byName('btnSalvar').click();
    await answerBox('Registro salvo com sucesso!');
    const pdf = Buffer.from('%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n' +
      '2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n');
    await anexa('RESULTADO DE EXAME', 'Hemograma', { name: 'hemograma.pdf', mimeType: 'application/pdf', buffer: pdf });
    await waitInPage(page, 'the PDF is in its frame, from a session file named by the server', () => {
      const frame = document.querySelector('[data-name="fmeAnexo"] iframe');
      const url = frame?.dataset.url || '';
      return url.startsWith('/') && url.endsWith('.pdf') && !url.includes('hemograma');
    }, null, () => document.querySelector('[data-name="fmeAnexo"] iframe')?.dataset.url, 15000);
    await byName('btnSalvar').click();
    await answerBox('Registro salvo com sucesso!');
    await showTab('pgcPrincipal', 'Visualizar');
    await waitInPage(page, 'the list shows both', () =>
      document.querySelectorAll('[data-name="frmAnexos_Paciente"] [data-name="dbgLista"] tbody tr').length === 2,
      null, () => document.querySelectorAll('[data-name="frmAnexos_Paciente"] [data-name="dbgLista"] tbody tr').length,
      15000);
    await byName('btnSair').click();
    await byName('frmAnexos_Paciente').waitFor({ state: 'detached', timeout: 15000 });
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
  ['"Imprimir", "Ficha Cadastral" prints the new patient\'s registration form in the viewer', async () => {
    await byName('frmPaciente').locator('[data-name="btnImprimir"]').click();
    await page.locator('li[data-name="mnuFichaCadastral"]').click();
    const ficha = byName('frmRel_Paciente_Ficha_Cadastral');
    await ficha.waitFor({ timeout: 15000 });
    await valueIs('dePacienteDe', 'TERESA CRISTINA SOUZA');
    await ficha.locator('[data-name="btnImprimir"]').click();
    await waitInPage(page, 'the viewer\'s frame has an address', () => !!document.querySelector(
      '[data-name="fmeRelatorio"] iframe')?.getAttribute('src'), null, () => document.body.innerText, 30000);
    const address = new URL(await page.evaluate(
      () => document.querySelector('[data-name="fmeRelatorio"] iframe').getAttribute('src')), page.url()).pathname;
    const answer = await page.context().request.get(`http://127.0.0.1:${run.port}${address}`);
    assert.equal(answer.status(), 200);
    assert.equal(answer.headers()['content-type'], 'application/pdf');
    const scratch = mkdtempSync(path.join(tmpdir(), 'ficha-'));
    const file = path.join(scratch, 'ficha.pdf');
    writeFileSync(file, await answer.body());
    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
    rmSync(scratch, { recursive: true, force: true });
    assert.match(text, /FICHA CADASTRAL DE PACIENTE/);
    assert.match(text, /TERESA CRISTINA SOUZA/);
    assert.match(text, /390\.533\.447-05/);
    await byName('frmImpressao').locator('[data-name="btnSair"]').click();
    await byName('fmeRelatorio').waitFor({ state: 'detached' });
    await ficha.locator('[data-name="btnCancelar"]').click();
    await ficha.waitFor({ state: 'detached', timeout: 15000 });
  }],
  ['the national register, asked with the certificate, fills a new patient with the candidate chosen', async () => {
    await byName('btnIncluir').click();
    await focusIn('dbeNOME');
    await typeAndLeave('dbeNOME', 'MARIA APARECIDA DOS SANTOS');
    await typeAndLeave('dbeDATANASCIMENTO', '15/03/1980');
    await byName('btnBuscaPacienteCNS').click();
    await byName('frmPesq_Paciente_CNS_Certificado').waitFor({ timeout: 15000 });
    await valueIs('edNome', 'MARIA APARECIDA DOS SANTOS');
    await byName('btnConsultar').click();
    const candidatos = '[data-name="frmPesq_Paciente_CNS_Certificado"] [data-name="dbgCNS"] tbody tr';
    await waitInPage(page, 'two candidates listed', (s) => document.querySelectorAll(s).length === 2, candidatos,
      null, 15000);
    assert.deepEqual(cadsus.requests, ['GET /api/osb/token', 'POST /cadsus/v2/PDQSupplierJWT']);
    await page.locator(candidatos, { hasText: 'MARIA APARECIDA DOS SANTOS' }).click();
    await byName('btnImportar').click();
    await byName('frmPesq_Paciente_CNS_Certificado').waitFor({ state: 'detached', timeout: 15000 });
    await valueIs('dbeCPF', '123.456.702-40');
    await valueIs('dbeNCARTAO', '700500000000000');
    await valueIs('dbeMAE', 'ANTONIA DOS SANTOS');
    await byName('btnCancelar').click();
  }],
  ['"Historico" shows a demo patient\'s attendances, printed in the viewer', async () => {
    await showTab('pgcPrincipal', 'Visualizar');
    await byName('edNome').locator('input').fill('');
    await byName('edPaciente').locator('input').fill('1');
    await byName('edPaciente').locator('input').press('Enter');
    await waitInPage(page, 'the list shows patient 1', () =>
      [...document.querySelectorAll('[data-name="dbgLista"] tbody tr')]
        .map((tr) => tr.textContent).join().includes('JOSE CARLOS DE OLIVEIRA'), null, null, 15000);
    await byName('btnHistorico').click();
    await page.locator('li[data-name="mnuAtendimentos"]').click();
    await byName('frmPaciente_Historico_Fichas').waitFor({ timeout: 15000 });
    await valueIs('edNome', 'JOSE CARLOS DE OLIVEIRA');
    await waitInPage(page, 'five records, the missed one first', () =>
      document.querySelectorAll('[data-name="frmPaciente_Historico_Fichas"] [data-name="dbgLista"] tbody tr').length === 5,
      null, () => document.querySelectorAll('[data-name="frmPaciente_Historico_Fichas"] [data-name="dbgLista"] tbody tr')
        .length, 15000);
    assert.ok((await rowsOf('dbgLista'))[0].includes('MARCOS VINICIUS TEIXEIRA'));
    await checkAccessibility(page, 'the attendance history');
    await byName('btnImprimir').click();
    await byName('frmImpressao').waitFor({ timeout: 30000 });
    await waitInPage(page, 'the viewer shows the PDF', () =>
      /\.pdf/.test(document.querySelector('[data-name="fmeRelatorio"] iframe')?.getAttribute('src') || ''),
      null, null, 15000);
    await byName('btnSair').click();
    await byName('frmImpressao').waitFor({ state: 'detached', timeout: 15000 });
    await byName('btnCancelar').click();
    await byName('frmPaciente_Historico_Fichas').waitFor({ state: 'detached', timeout: 15000 });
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
    // The attachments: metadata in the health database, content under the same key.
    const anexos = run.query(`SELECT ID_ANEXO, FLAG_DIGITAL, ID_TIPO_ANEXO FROM DOCUMENTO_ANEXO WHERE NMATRICULA =
      ${numero} ORDER BY ID_ANEXO`);
    assert.deepEqual(anexos.map((a) => a.slice(1)), [['I', '2'], ['P', '4']]);
    assert.deepEqual(run.query(`SELECT ID_ANEXO FROM ANEXOS WHERE ID_ANEXO IN (${anexos.map((a) => a[0]).join(',')})
      ORDER BY ID_ANEXO`, 'photos'), anexos.map((a) => [a[0]]));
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
if (cadsus) cadsus.stop();
await close();
process.exit(failed ? 1 : 0);
