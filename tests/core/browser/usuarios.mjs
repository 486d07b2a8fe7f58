// The users register walked in Debian's Chromium (headless, through playwright-core): the
// development run's user 1 opens it from the menu, where it lists at once; a search from
// the keyboard, "Alterar" by F2, a profile chosen in its box (the rights tab goes), and the
// save, after which the user, who now enters through his profile, leaves the list.
// Usage: node usuarios.mjs <path of usuarios_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';

const binary = process.argv[2];
const { page, failures, close } = await openBrowser();
const byName = (name) => page.locator(`[data-name="${name}"]`).last();
const textIs = (name, text) => waitInPage(page, `${name} shows "${text}"`,
  ([n, t]) => [...document.querySelectorAll(`[data-name="${n}"]`)].pop()?.textContent === t, [name, text],
  ([n]) => [...document.querySelectorAll(`[data-name="${n}"]`)].pop()?.textContent, 15000);
const focusIn = (name) => waitInPage(page, `focus in ${name}`,
  (n) => !!document.activeElement?.closest(`[data-name="${n}"]`), name,
  () => document.activeElement?.closest('[data-name]')?.dataset.name, 15000);
const logins = () => byName('dbgLista').locator('tbody tr td:nth-child(3)').allTextContents();
const box = page.locator('.web-window.box');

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
    await textIs('lblRegistro', '1/6');
    assert.deepEqual((await logins()).sort(), ['FARMACIA', 'RECEPCAO', 'admin', 'inativo', 'joao', 'maria']);
    // The module keeps users from being made or deleted, and passwords from being typed.
    for (const hidden of ['btnIncluir', 'btnExcluir', 'edSenha', 'edConfirma'])
      assert.equal(await byName(hidden).isVisible(), false, hidden);
  }],
  ['a search from the keyboard, "Alterar" by F2, a profile chosen, saved', async () => {
    await focusIn('edLogin');
    await page.keyboard.type('JO');
    await page.keyboard.press('Enter');
    await textIs('lblRegistro', '1/1');
    assert.deepEqual(await logins(), ['joao']);
    await byName('dbgLista').locator('table').focus();
    await page.keyboard.press('F2');
    await focusIn('dbeNOMECOMPLETO');
    assert.equal(await byName('dbeNOME').locator('input').isDisabled(), true);
    assert.equal(await byName('tsPermissoes').isHidden(), false);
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
    // Searched again: he holds no module option of his own any more.
    await waitInPage(page, 'the list empty', () =>
      [...document.querySelectorAll('[data-name="dbgLista"] tbody tr')].every((r) => !r.textContent.includes('joao')));
    await byName('btnSair').click();
    await usuarios.waitFor({ state: 'detached' });
  }],
];

const failed = await runSteps(steps, failures);
if (server) await stopServer(server.child);
await close();
process.exit(failed ? 1 : 0);
