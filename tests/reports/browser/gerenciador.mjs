// The layout manager walked in Debian's Chromium (headless, through playwright-core): the
// development run's user 1 opens the users register, its print dialog and there the
// layout manager of the users listing. "Salvar em Arquivo" downloads a package of the
// built-in template; the walk opens it with the package password, retitles the template
// and packs it again; "Carregar de Arquivo" uploads it as a new layout, "Padrão" marks it,
// and the listing then prints with it.
// Usage: node gerenciador.mjs <path of gerenciador_server>

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';

const senha = 'pacotedocaminho';
process.env.SENHA_PACOTE_TESTE = senha;
// The password goes to 7zz on its standard input, as the server does it.
const sete = (args, cwd) => execFileSync('7zz', args, { cwd, input: `${senha}\n`, stdio: ['pipe', 'pipe', 'pipe'] });

const binary = process.argv[2];
const { context, page, failures, close } = await openBrowser({ acceptDownloads: true });
const byName = (name) => page.locator(`[data-name="${name}"]`).last();
const box = page.locator('.web-window.box').last();
const scratch = mkdtempSync(path.join(tmpdir(), 'gerenciador-walk-'));
const gerenciador = page.locator('.web-window', { has: page.locator('[data-name="dbgModelos"]') });
const opcao = async (item) => {
  await byName('btnOpcoes').click();
  await page.locator(`li[data-name="${item}"]`).click();
};

let server = null;
let pacote = '';
const steps = [
  ['user 1 opens the layout manager of the users listing', async () => {
    server = await startServer(binary);
    await page.goto(`http://127.0.0.1:${server.port}/`);
    await byName('dbgUnidades').locator('tbody tr').first().waitFor({ timeout: 15000 });
    await byName('btnok').click();
    await page.locator('[data-name="pmnTopo"] .web-menubar-item', { hasText: '05. Utilitários' }).click();
    await page.locator('li[data-name="Bs_Usuario"]').click();
    await byName('dbgLista').locator('tbody tr').first().waitFor({ timeout: 15000 });
    await byName('btnImprimir').click();
    await byName('BitLayout').click();
    await gerenciador.waitFor({ timeout: 15000 });
    assert.equal(await gerenciador.locator('.web-title-text').first().textContent(), '.: Gerenciador de Relatórios');
    assert.equal(await byName('dbgModelos').locator('tbody tr').count(), 0);
  }],
  ['"Salvar em Arquivo" downloads a package the password opens', async () => {
    const baixado = page.waitForEvent('download');
    await opcao('SalvaremArquivo1');
    const download = await baixado;
    assert.match(download.suggestedFilename(), /^Report-\d{6}\.\d{3}\.7z$/);
    pacote = path.join(scratch, download.suggestedFilename());
    await download.saveAs(pacote);
    const partes = path.join(scratch, 'partes');
    sete(['x', '-y', `-o${partes}`, '--', pacote], scratch);
    const arquivos = readdirSync(partes).sort();
    assert.ok(arquivos.includes('CABREL.XML') && arquivos.includes('REPUSUARIOS.RTM'), arquivos.join(' '));
    // Edited outside: the title changes, and the package is made again.
    const modelo = path.join(partes, 'REPUSUARIOS.RTM');
    const texto = readFileSync(modelo, 'utf8');
    assert.ok(texto.includes('>Relação de Usuários<'));
    writeFileSync(modelo, texto.replace('>Relação de Usuários<', '>USUÁRIOS DO PACOTE EDITADO<'));
    rmSync(pacote);
    sete(['a', '-t7z', '-mx=9', '-mhe=on', '-p', '--', pacote, ...arquivos], partes);
  }],
  ['"Carregar de Arquivo" takes it in as a new layout', async () => {
    await opcao('CarregardeArquivo1');
    await byName('UniUpload').locator('input[type=file]').setInputFiles(pacote);
    const prompt = page.locator('.web-window', { has: page.locator('[data-name="value"]') }).last();
    await prompt.waitFor({ timeout: 15000 });
    await prompt.locator('[data-name="value"] input').fill('Editado no caminho');
    await prompt.locator('button', { hasText: 'OK' }).click();
    await box.locator('[data-name="text"]', { hasText: 'Modelo importado com Sucesso!!!' }).waitFor({ timeout: 15000 });
    await box.locator('button', { hasText: 'OK' }).click();
    await byName('dbgModelos').locator('tbody tr', { hasText: 'EDITADO NO CAMINHO' }).waitFor();
  }],
  ['"Padrão" marks it', async () => {
    await byName('dbgModelos').locator('tbody tr', { hasText: 'EDITADO NO CAMINHO' }).click();
    await byName('btnPadrao').click();
    await waitInPage(page, 'the row marked', () => !!document.querySelector(
      '[data-name="dbgModelos"] tbody tr .icon-bs-marcado'), null, () => document.querySelector(
      '[data-name="dbgModelos"] tbody')?.innerHTML, 15000);
    await byName('btnSair').click();
    await gerenciador.waitFor({ state: 'detached' });
  }],
  ['the listing prints with the marked layout', async () => {
    await byName('BitImprimir').click();
    await waitInPage(page, 'the viewer\'s frame has an address', () => !!document.querySelector(
      '[data-name="fmeRelatorio"] iframe')?.getAttribute('src'), null, () => document.body.innerText, 15000);
    const endereco = await page.evaluate(
      () => document.querySelector('[data-name="fmeRelatorio"] iframe').getAttribute('src'));
    const resposta = await context.request.get(new URL(endereco, page.url()).href);
    assert.equal(resposta.status(), 200);
    const pdf = path.join(scratch, 'impressao.pdf');
    writeFileSync(pdf, await resposta.body());
    const texto = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
    assert.match(texto, /USUÁRIOS DO PACOTE EDITADO/);
    assert.doesNotMatch(texto, /Relação de Usuários/);
  }],
];

const failed = await runSteps(steps, failures);
if (server) await stopServer(server.child);
await close();
rmSync(scratch, { recursive: true, force: true });
process.exit(failed ? 1 : 0);
