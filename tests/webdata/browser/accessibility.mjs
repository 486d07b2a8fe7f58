// Automated accessibility check (axe-core) of the data-control test
// application in Chromium: the screen with its fields, menus and grid, open
// menus, a question box, the grid sorted on another page, and the register
// window browsing its list and changing its record. No serious or critical
// violation may appear.
// Usage: node accessibility.mjs <path of webdata_server>

import assert from 'node:assert/strict';
import { startServer, stopServer, openBrowser, runSteps } from '../../support/browser.mjs';
import { checkAccessibility } from '../../support/axe.mjs';

const { child, port } = await startServer(process.argv[2]);
const { page, failures, close } = await openBrowser();
const check = (what, selector) => checkAccessibility(page, what, selector);

const steps = [
  ['the screen: fields, menus, tree and grid', async () => {
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.locator('[data-name="dbgPessoas"] tbody tr').first().waitFor();
    await check('the screen');
  }],
  ['an open menu and an open popup', async () => {
    await page.locator('[data-name="mnCadastros"]').focus();
    await page.keyboard.press('ArrowDown');
    await page.locator('.web-menu-list.open').first().waitFor();
    await check('the main menu open');
    await page.keyboard.press('Escape');
    await page.locator('[data-name="btnOpcoes"]').focus();
    await page.keyboard.press('Enter');
    await page.locator('.web-popup .web-menu-list.open').waitFor();
    await check('the popup open');
    await page.keyboard.press('Escape');
  }],
  ['a question box over the screen', async () => {
    await page.locator('[data-name="btnExcluir"]').click();
    await page.locator('[role="dialog"][aria-modal="true"]').waitFor();
    await check('the question box');
    await page.keyboard.press('Escape');
    await page.locator('[role="dialog"]').waitFor({ state: 'detached' });
  }],
  ['the grid on another page and sorted', async () => {
    await page.locator('[data-name="dbgPessoas"] th button', { hasText: 'Nome' }).click();
    await page.locator('[data-name="dbgPessoas"] th[aria-sort="ascending"]').waitFor();
    await page.locator('[data-name="dbgPessoas"] [aria-label="Próxima página"]').click();
    await page.locator('[data-name="dbgPessoas"] .web-grid-info', { hasText: /^Página 2 / }).waitFor();
    await check('the grid', '[data-name="dbgPessoas"]');
  }],
  ['the register window: its list, and its record browsed and changed', async () => {
    await page.locator('[data-name="btnCadastro"]').click();
    await page.locator('[data-name="dbgLista"] tbody tr').first().waitFor();
    await check('the register window');
    await page.locator('[data-name="pgcCadastro"] [role="tab"]', { hasText: 'Registro' }).click();
    await page.locator('[data-name="tsRegistro"].active').waitFor();
    await check('the record browsed');
    await page.locator('[data-name="btnAlterar"]').click();
    await page.locator('[data-name="frmCadastro"] [data-name="dbeNome"] input:not([disabled])').waitFor();
    await check('the record changed');
    await page.locator('[data-name="pgcDetalhes"] [role="tab"]', { hasText: 'Observações' }).click();
    await page.locator('[data-name="tsObservacoes"].active').waitFor();
    await check('the notes');
  }],
  ['a label that names a control is what screen readers call that control, whatever its kind', async () => {
    const links = await page.evaluate(() => {
      const { nodes } = window.webApp.renderer;
      return [...nodes.values()].filter((e) => e.kind === 'label' && e.props.for).map((label) => {
        const target = nodes.get(label.props.for);
        const named = target.kind === 'radio' ? target.node : target.input;
        const by = named.getAttribute('aria-labelledby');
        return [target.kind, by === label.node.id ? document.getElementById(by).textContent : `not named (${by})`];
      });
    });
    assert.deepEqual(links.filter(([, name]) => name.startsWith('not named')), []);
    assert.deepEqual([...new Set(links.map(([kind]) => kind))].sort(), ['check', 'combo', 'edit', 'field', 'grid', 'memo', 'radio']);
  }],
];

const failed = await runSteps(steps, failures);
await close();
await stopServer(child);
process.exit(failed ? 1 : 0);
