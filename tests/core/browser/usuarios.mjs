// The users register walked in Debian's Chromium (headless, through playwright-core): the
// development run's user 1 opens it from the menu, where it lists at once; a certificate
// made here by openssl is uploaded and read under the password the prompt asks for, and
// saved; then a search from the keyboard, "Alterar" by F2, a profile chosen in its box
// (the rights tab goes), and the save, after which the user, who now enters through his
// profile, leaves the list; last, "Imprimir" prints the listing of what the list shows into
// the viewer, a real PDF of the session.
// Usage: node usuarios.mjs <path of usuarios_server>

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';
import { screenHelpers } from '../../support/screen.mjs';

// A holder's certificate with its key, exported with a password.
const senhaPfx = 'senha-do-certificado-9';
const pasta = mkdtempSync(path.join(tmpdir(), 'usuarios-pfx-'));
const openssl = (...args) => execFileSync('openssl', args, { cwd: pasta, stdio: 'pipe' });
openssl('req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', 'joao.key', '-out', 'joao.pem', '-days', '30',
  '-subj', '/C=BR/O=ICP-Teste/CN=JOAO DA SILVA:12345678901');
openssl('pkcs12', '-export', '-in', 'joao.pem', '-inkey', 'joao.key', '-passout', `pass:${senhaPfx}`, '-out', 'joao.pfx');
const pfx = readFileSync(path.join(pasta, 'joao.pfx'));
rmSync(pasta, { recursive: true, force: true });

const binary = process.argv[2];
const { context, page, failures, close } = await openBrowser();
const { byName, textIs, focusIn, box, showTab } = screenHelpers(page);
const logins = () => byName('dbgLista').locator('tbody tr td:nth-child(3)').allTextContents();
let server = null;
const usuarios = page.locator('.web-window', { has: page.locator('[data-name="dbgLista"]') });
const steps = [
  ['the register from the menu lists every user that enters the module', async () => {
    server = await startServer(binary);
    await page.goto(`http://127.0.0.1:${server.port}/`);
    await byName('dbgUnidades').locator('tbody tr').nth(1).waitFor({ timeout: 15000 });
    await byName('btnok').click();
    await textIs('lblUsuario', 'Usuário: ADMINISTRADOR DO SISTEMA');
    await page.locator('[data-name="pmnTopo"] .web-menubar-item', { hasText: '05. Utilitários' }).click();
    await page.locator('li[data-name="Bs_Usuario"]').click();
    await usuarios.waitFor();
    assert.equal(await usuarios.locator('.web-title-text').textContent(), '.: Cadastro de Usuários');
    assert.equal(await usuarios.locator('.web-close').count(), 0);
    await textIs('lblRegistro', '1/7');
    // The receptionist through her profile, which enters the module.
    assert.deepEqual((await logins()).sort(),
      ['FARMACIA', 'RECEPCAO', 'admin', 'inativo', 'joao', 'maria', 'recepcao']);
    // The module keeps users from being made or deleted, and passwords from being typed.
    for (const hidden of ['btnIncluir', 'btnExcluir', 'edSenha', 'edConfirma'])
      assert.equal(await byName(hidden).isVisible(), false, hidden);
  }],
  ['a certificate uploaded, its password prompted, read and saved', async () => {
    await byName('dbgLista').locator('tbody tr', { hasText: 'joao' }).click();
    await byName('btnAlterar').click();
    await focusIn('dbeNOMECOMPLETO');
    await showTab('pgcPermissoes', 'Certificação Digital');
    await byName('btnLocalizarCertificado').click();
    await byName('uplArquivo').locator('input[type=file]').setInputFiles({
      name: 'certificado do joao.pfx', mimeType: 'application/x-pkcs12', buffer: pfx });
    const prompt = page.locator('.web-window', { has: page.locator('[data-name="btnOk"]') });
    await prompt.waitFor();
    await focusIn('edSenha');
    await page.keyboard.type(senhaPfx);
    await page.keyboard.press('Enter'); // on to "OK"
    await focusIn('btnOk');
    await page.keyboard.press('Enter');
    await prompt.waitFor({ state: 'detached' });
    await waitInPage(page, 'the holder shown', () =>
      [...document.querySelectorAll('[data-name="dbeCR_NOME_RAZAO"] input')].pop()?.value === 'JOAO DA SILVA');
    assert.equal(await byName('dbeCR_CPF_CNPJ').locator('input').inputValue(), '12345678901');
    // The password never reached the page's inputs as a value of the server's.
    assert.equal(await page.evaluate((s) => document.body.innerHTML.includes(s), senhaPfx), false);
    await byName('btnSalvar').click();
    await box.waitFor();
    assert.equal(await box.locator('[data-name="text"]').textContent(), 'Registro salvo com sucesso!');
    await box.locator('[data-name="button1"]').click();
    await box.waitFor({ state: 'detached' });
    await showTab('pgcPrincipal', 'Visualizar');
  }],
  ['a search from the keyboard, "Alterar" by F2, a profile chosen, saved', async () => {
    await byName('edLogin').locator('input').click();
    await focusIn('edLogin');
    await page.keyboard.type('JO');
    await page.keyboard.press('Enter');
    await textIs('lblRegistro', '1/1');
    assert.deepEqual(await logins(), ['joao']);
    await byName('dbgLista').locator('table').focus();
    await page.keyboard.press('F2');
    await focusIn('dbeNOMECOMPLETO');
    assert.equal(await byName('dbeNOME').locator('input').isDisabled(), true);
    const abaDireitos = byName('pgcPermissoes').locator('[role="tab"]', { hasText: 'Permissões' });
    assert.equal(await abaDireitos.isVisible(), true);
    await page.keyboard.press('End');
    await page.keyboard.type(' SANTOS');
    await byName('dblCD_PERFIL').locator('select').selectOption({ label: 'FARMACIA' });
    await waitInPage(page, 'the lower pages hidden',
      () => ![...document.querySelectorAll('[data-name="pgcPermissoes"]')].pop()?.checkVisibility());
    await byName('btnSalvar').click();
    await box.waitFor();
    assert.equal(await box.locator('[data-name="text"]').textContent(), 'Registro salvo com sucesso!');
    await box.locator('[data-name="button1"]').click();
    await box.waitFor({ state: 'detached' });
    // Searched again: he holds no module option of his own any more, and is listed through
    // his profile, which does.
    await waitInPage(page, 'listed under his profile', () =>
      [...document.querySelectorAll('[data-name="dbgLista"] tbody tr')].some((r) => r.textContent.includes('joao')
        && r.textContent.includes('FARMACIA')), null,
      () => [...document.querySelectorAll('[data-name="dbgLista"] tbody tr')].map((r) => r.textContent));
  }],
  ['"Imprimir" prints the listing of the last search into the viewer', async () => {
    await showTab('pgcPrincipal', 'Visualizar');
    await byName('edLogin').locator('input').click();
    await focusIn('edLogin');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('a');
    await page.keyboard.press('Enter');
    // The save cleared the own rights of every profiled user: the users that hold the
    // module's option themselves remain, and those whose profile holds it.
    await waitInPage(page, 'the list back', () =>
      [...document.querySelectorAll('[data-name="dbgLista"] tbody tr')].some((r) => r.textContent.includes('inativo')),
      null, () => [...document.querySelectorAll('[data-name="dbgLista"] tbody tr')].map((r) => r.textContent), 15000);
    await byName('btnImprimir').click();
    const dialogo = page.locator('.web-window', { has: page.locator('[data-name="BitLayout"]') });
    await dialogo.waitFor();
    await byName('BitImprimir').click();
    await waitInPage(page, 'the viewer\'s frame has an address', () => !!document.querySelector(
      '[data-name="fmeRelatorio"] iframe')?.getAttribute('src'), null, () => document.body.innerText, 15000);
    const endereco = await page.evaluate(() =>
      document.querySelector('[data-name="fmeRelatorio"] iframe').getAttribute('src'));
    const resposta = await context.request.get(new URL(endereco, page.url()).href);
    assert.equal(resposta.headers()['content-type'], 'application/pdf');
    const pdf = mkdtempSync(path.join(tmpdir(), 'usuarios-pdf-'));
    try {
      writeFileSync(path.join(pdf, 'lista.pdf'), await resposta.body());
      const texto = execFileSync('pdftotext', ['-layout', path.join(pdf, 'lista.pdf'), '-'], { encoding: 'utf8' });
      assert.match(texto, /Relação de Usuários/);
      assert.match(texto, /ADMINISTRADOR DO SISTEMA/);
      assert.match(texto, /CARLOS SEM SENHA/);
      assert.match(texto, /JOAO DA SILVA SANTOS/);
    } finally {
      rmSync(pdf, { recursive: true, force: true });
    }
    await byName('btnSair').click(); // the viewer's, the window on top
    await byName('fmeRelatorio').waitFor({ state: 'detached' });
    await focusIn('BitImprimir');
    await page.keyboard.press('Escape'); // the listing's "Sair"
    await dialogo.waitFor({ state: 'detached' });
    await byName('btnSair').click();
    await usuarios.waitFor({ state: 'detached' });
  }],
];

const failed = await runSteps(steps, failures);
if (server) await stopServer(server.child);
await close();
process.exit(failed ? 1 : 0);
