// The default run walked in Debian's Chromium (headless, through playwright-core): the
// development run's user 1 picks a unit in the chooser and meets the main form, folds its
// side menu away and back (mouse and keyboard), finds no browser right-click menu, and grants
// a profile a right on the profiles register from the keyboard; then an
// installation whose portal signs its links starts the receptionist's session, whose
// menu shows only what her profile allows, and a click forged for a hidden entry over
// the page's raw WebSocket runs nothing.
// Usage: node walk.mjs <path of shell_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps, waitInPage } from '../../support/browser.mjs';
import { screenHelpers } from '../../support/screen.mjs';

const binary = process.argv[2];
const { page, failures, close } = await openBrowser();
const { byName, textIs, showTab } = screenHelpers(page);
const topMenu = () => page.locator('[data-name="pmnTopo"] .web-menubar-item').allTextContents();

let server = null;
const steps = [
  ['the development run: user 1 chooses a unit and meets the main form', async () => {
    server = await startServer(binary, ['design']);
    await page.goto(`http://127.0.0.1:${server.port}/`);
    await byName('dbgUnidades').locator('tbody tr').nth(1).waitFor({ timeout: 15000 });
    assert.deepEqual(await byName('dbgUnidades').locator('tbody tr td:nth-child(2)').allTextContents(),
      ['HEMOCENTRO MUNICIPAL', 'HOSPITAL MUNICIPAL']);
    await byName('dbgUnidades').locator('tbody tr').nth(1).click();
    await byName('btnok').click();
    await textIs('lblUnidade_Atual', 'HOSPITAL MUNICIPAL');
    await textIs('lblCNES', '2022002');
    await textIs('lblUsuario', 'Usuário: ADMINISTRADOR DO SISTEMA');
    await textIs('lblCargo', 'Cargo: ADMINISTRADOR');
    await textIs('dbtNOMEFANTASIA', 'HOSPITAL MUNICIPAL');
    assert.deepEqual(await topMenu(),
      ['01. Cadastros', '02. Doação de Sangue', '03. Gestão de Bolsas', '04. Relatórios', '05. Utilitários']);
  }],
  ['the side menu folds to the left and back, by mouse and by keyboard', async () => {
    const tool = byName('pnMenu_Fundo').locator('.web-panel-tool');
    const folded = (yes) => waitInPage(page, yes ? 'the side menu folded' : 'the side menu unfolded',
      (y) => document.querySelector('[data-name="pnMenu_Fundo"]').classList.contains('web-collapsed') === y, yes);
    assert.equal(await byName('pnMenu_Fundo').locator('.web-panel-title').textContent(), 'Menu de Acesso');
    assert.equal(await tool.textContent(), 'Ocultar menu');
    assert.equal(await tool.getAttribute('aria-expanded'), 'true');
    const wide = (await byName('pnMenu_Fundo').boundingBox()).width;
    await tool.click();
    await folded(true);
    assert.equal(await byName('menuLateral').isVisible(), false);
    assert.equal(await tool.getAttribute('aria-label'), 'Mostrar menu');
    assert.ok((await byName('pnMenu_Fundo').boundingBox()).width < wide / 2, 'the strip gives its room away');
    await tool.click();
    await folded(false);
    assert.equal(await byName('menuLateral').isVisible(), true);
    // From the keyboard: the button keeps the focus across the fold.
    await tool.focus();
    await page.keyboard.press('Enter');
    await folded(true);
    assert.equal(await page.evaluate(() => document.activeElement?.classList.contains('web-panel-tool')), true);
    await page.keyboard.press('Space');
    await folded(false);
    assert.equal(await tool.textContent(), 'Ocultar menu');
  }],
  ["the browser's own right-click menu never opens", async () => {
    const prevented = await page.evaluate(() => ['lblCNES', 'menuLateral', 'pmnTopo'].map((name) => {
      const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 });
      document.querySelector(`[data-name="${name}"]`).dispatchEvent(e);
      return e.defaultPrevented;
    }));
    assert.deepEqual(prevented, [true, true, true]);
  }],
  ['"Pacientes" from the menu opens the patient register, and "Sair" leaves it', async () => {
    await page.locator('[data-name="pmnTopo"] .web-menubar-item', { hasText: '01. Cadastros' }).click();
    await page.locator('li[data-name="Bs_Cad_Pacientes"]').click();
    const pacientes = page.locator('.web-window', { has: page.locator('[data-name="edPaciente"]') });
    await pacientes.waitFor();
    assert.equal(await pacientes.locator('.web-title-text').textContent(), '.: Cadastro de Pacientes');
    await pacientes.locator('[data-name="btnSair"]').click();
    await pacientes.waitFor({ state: 'detached' });
  }],
  ['"Perfis de Usuários" from the menu: a right granted from the keyboard and saved', async () => {
    await page.locator('[data-name="pmnTopo"] .web-menubar-item', { hasText: '05. Utilitários' }).click();
    await page.locator('li[data-name="Bs_Perfil"]').click();
    const perfis = page.locator('.web-window', { has: page.locator('[data-name="edLogin"]') });
    await perfis.waitFor();
    assert.equal(await perfis.locator('.web-title-text').textContent(), '.: Cadastro Perfis de Usuários');
    // No close button: "Sair" is the way out.
    assert.equal(await perfis.locator('.web-close').count(), 0);
    const focusIn = (name) => waitInPage(page, `focus in ${name}`,
      (n) => !!document.activeElement?.closest(`[data-name="${n}"]`), name,
      () => document.activeElement?.closest('[data-name]')?.dataset.name, 15000);
    await focusIn('edLogin');
    await page.keyboard.type('recep');
    await page.keyboard.press('Enter');
    await textIs('lblRegistro', '1/1');
    assert.equal(await byName('dbgLista').locator('tbody tr td').nth(1).textContent(), 'RECEPCAO');
    // Into the list, F2 is "Alterar"; the rights grid takes the focus.
    await byName('dbgLista').locator('table').focus();
    await page.keyboard.press('F2');
    await focusIn('dbgPermissoes');
    const grant = () => byName('dbgPermissoes').locator('tbody tr').nth(3).locator('td').first();
    assert.equal(await grant().textContent(), 'Não');
    for (let i = 0; i < 3; i++) {
      await page.keyboard.press('ArrowDown');
      await waitInPage(page, `row ${i + 1} current`, (n) =>
        [...document.querySelectorAll('[data-name="dbgPermissoes"] tbody tr')].findIndex((r) => r.classList.contains('current')) === n,
      i + 1);
    }
    await page.keyboard.press('Enter');
    await waitInPage(page, 'the row granted', () =>
      document.querySelectorAll('[data-name="dbgPermissoes"] tbody tr')[3]?.querySelector('td')?.textContent === 'Sim');
    // Tab reaches "Salvar".
    for (let i = 0; i < 12 && !(await page.evaluate(() => document.activeElement?.closest('[data-name="btnSalvar"]'))); i++)
      await page.keyboard.press('Tab');
    await focusIn('btnSalvar');
    await page.keyboard.press('Enter');
    const box = page.locator('.web-window.box');
    await box.waitFor();
    assert.equal(await box.locator('[data-name="text"]').textContent(), 'Registro salvo com sucesso!');
    await page.keyboard.press('Escape');
    await box.waitFor({ state: 'detached' });
    // Escape in the list presses "Sair".
    await showTab('pgcPrincipal', 'Visualizar');
    await byName('dbgLista').locator('table').focus();
    await page.keyboard.press('Escape');
    await perfis.waitFor({ state: 'detached' });
    // Opened afresh, the profile shows the right the database now holds.
    await page.locator('[data-name="pmnTopo"] .web-menubar-item', { hasText: '05. Utilitários' }).click();
    await page.locator('li[data-name="Bs_Perfil"]').click();
    await focusIn('edLogin');
    await page.keyboard.press('Enter');
    await textIs('lblRegistro', '1/1');
    assert.equal(await grant().textContent(), 'Sim');
    await byName('btnSair').click();
    await perfis.waitFor({ state: 'detached' });
  }],
  ['the receptionist starts from a signed link, without the chooser', async () => {
    await stopServer(server.child);
    server = await startServer(binary, ['signed']);
    const link = server.output().match(/^link (\S+)$/m)[1];
    await page.goto(`http://127.0.0.1:${server.port}${link}`);
    await textIs('lblUnidade_Atual', 'HEMOCENTRO MUNICIPAL');
    assert.equal(await page.locator('[data-name="frmEscolhe_Unidade"]').count(), 0);
    assert.deepEqual(await topMenu(), ['01. Cadastros', '02. Doação de Sangue', '03. Gestão de Bolsas']);
    const tree = (await byName('menuLateral').locator('.web-tree-row').allTextContents()).map((t) => t.replace(/^[▾▸]/, ''));
    assert.deepEqual(tree,
      ['Cadastros', 'Pacientes', 'Doadores', 'Doação de Sangue', 'Controle de Doações', 'Gestão de Bolsas', 'Requisições']);
  }],
  ['a click forged for a hidden entry runs nothing', async () => {
    // Every item id of the menu's range the page was not given, as a forger would try them.
    const sent = await page.evaluate(() => {
      const { renderer, connection } = window.webApp;
      const menu = renderer.nodes.get(Number(document.querySelector('[data-name="pmnTopo"]').dataset.cid));
      const shown = new Set();
      const walk = (items) => { for (const i of items || []) { shown.add(i.id); walk(i.items); } };
      walk(menu.props.items);
      const ids = [...shown];
      // Above the page's own numbers, but within the window the session accepts.
      let seq = connection.seq + 100;
      let count = 0;
      for (let id = Math.min(...ids) - 5; id <= Math.max(...ids) + 40; id++) {
        if (shown.has(id)) continue;
        connection.socket.send(JSON.stringify({ seq: ++seq, form: menu.formId, control: menu.id, type: 'click', value: { item: id } }));
        count++;
      }
      return count;
    });
    assert.ok(sent > 10);
    await server.waitForLog(/dropped a click on a hidden or disabled item/);
    assert.equal(await page.locator('.web-window').count(), 0);
    assert.equal(await page.locator('.web-end').count(), 0);
  }],
];

const failed = await runSteps(steps, failures);
if (server) await stopServer(server.child);
await close();
process.exit(failed ? 1 : 0);
