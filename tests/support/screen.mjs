// What the browser walks do on the application's screens: entering a unit and the top menu,
// a control by its name (the last one on the page, so a screen on top wins over the one
// below), waits for a control's text, an edit's value or the focus, a grid's rows, a page of
// tabs, and the message box on top.

import assert from 'node:assert/strict';
import { waitInPage } from './browser.mjs';

export function screenHelpers(page) {
  const byName = (name) => page.locator(`[data-name="${name}"]`).last();
  const textIs = (name, text) => waitInPage(page, `${name} shows "${text}"`,
    ([n, t]) => [...document.querySelectorAll(`[data-name="${n}"]`)].pop()?.textContent === t, [name, text],
    ([n]) => [...document.querySelectorAll(`[data-name="${n}"]`)].pop()?.textContent, 15000);
  const valueIs = (name, value) => waitInPage(page, `${name} holds "${value}"`,
    ([n, v]) => [...document.querySelectorAll(`[data-name="${n}"] input`)].pop()?.value === v, [name, value],
    ([n]) => [...document.querySelectorAll(`[data-name="${n}"] input`)].pop()?.value, 15000);
  const focusIn = (name) => waitInPage(page, `focus in ${name}`,
    (n) => !!document.activeElement?.closest(`[data-name="${n}"]`), name,
    () => document.activeElement?.closest('[data-name]')?.dataset.name, 15000);
  // The rows of a grid, cells joined by "|".
  const rowsOf = (grid) => byName(grid).locator('tbody tr').evaluateAll(
    (trs) => trs.map((tr) => [...tr.querySelectorAll('td')].map((td) => td.textContent).join('|')));
  // The server switches the page: what is on it can take the focus once its tab is selected.
  const showTab = async (pages, caption) => {
    await byName(pages).locator('[role="tab"]', { hasText: caption }).click();
    await byName(pages).locator('[role="tab"][aria-selected="true"]', { hasText: caption }).waitFor();
  };
  // The unit of row `unitRow` chosen after the development run's login, as its administrator.
  const enter = async (unitRow = 0) => {
    await byName('dbgUnidades').locator('tbody tr').first().waitFor({ timeout: 15000 });
    await byName('dbgUnidades').locator('tbody tr').nth(unitRow).click();
    await byName('btnok').click();
    await textIs('lblUsuario', 'Usuário: ADMINISTRADOR DO SISTEMA');
  };
  // An action of the top menu bar's group `top`.
  const menu = async (top, action) => {
    await page.locator('[data-name="pmnTopo"] .web-menubar-item', { hasText: top }).click();
    await page.locator(`li[data-name="${action}"]`).click();
  };
  const box = page.locator('.web-window.box');
  // Every event the page sent has its answer: what a handler writes is in the database.
  const answered = () => waitInPage(page, 'every event answered', () => window.webApp.connection.pending.length === 0,
    null, () => window.webApp.connection.pending.map((e) => e.type), 15000);
  // The box on top says `text`; `button` answers it: a button's name ("button1") or its
  // caption ("Sim"). Waits until that box is gone and its answer has run up to its end or
  // to the next box.
  const answerBox = async (text, button = 'button1') => {
    const top = box.last();
    await top.waitFor();
    const shown = await top.elementHandle();
    assert.equal(await top.locator('[data-name="text"]').textContent(), text);
    const choice = /^button\d$/.test(button) ? top.locator(`[data-name="${button}"]`)
      : top.locator('button', { hasText: button });
    await choice.click();
    await shown.waitForElementState('hidden');
    await answered();
  };
  return { byName, textIs, valueIs, focusIn, rowsOf, showTab, enter, menu, box, answerBox };
}
