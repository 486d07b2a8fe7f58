// What the browser walks do on the application's screens: entering a unit and the top menu,
// a control by its name (the last one on the page, so a screen on top wins over the one
// below), waits for a control's text, an edit's value or the focus, a grid's rows, a page of
// tabs, the message box on top, and what a clerk reads at a glance: the contrast of a
// field's text and the access keys of the top window's buttons.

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
  // Every event the page sent has run: what a handler writes is in the database.
  const answered = () => waitInPage(page, 'every event answered', () => window.webApp.connection.settled(),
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
  // The contrast ratio of the text of control `name`'s input (else of the control) against
  // what lies behind it, fading of the control and its containers included.
  const contrastOf = (name) => byName(name).evaluate((node) => contrastRatio(node.querySelector('input, select, textarea') || node));
  // Caption -> access key announced ("Alt+S") of each button shown in the top window.
  const accessKeys = () => page.evaluate(() => {
    const win = [...document.querySelectorAll('.web-window, .web-main')].pop();
    return Object.fromEntries([...win.querySelectorAll('button[aria-keyshortcuts]')]
      .filter((b) => b.checkVisibility({ visibilityProperty: true }))
      .map((b) => [b.textContent.trim(), b.getAttribute('aria-keyshortcuts')]));
  });
  return { byName, textIs, valueIs, focusIn, rowsOf, showTab, enter, menu, box, answerBox, contrastOf, accessKeys };
}

// Installs `contrastRatio(element)` in the pages of `page` (WCAG's ratio of relative luminances).
export async function measureContrast(page) {
  await page.addInitScript(() => {
    const rgba = (text) => {
      const [r, g, b, a = 1] = text.match(/[\d.]+/g).map(Number);
      return { r, g, b, a };
    };
    const over = (top, under) => ({ r: top.r * top.a + under.r * (1 - top.a), g: top.g * top.a + under.g * (1 - top.a),
      b: top.b * top.a + under.b * (1 - top.a), a: 1 });
    const luminance = ({ r, g, b }) => {
      const lin = (c) => { const s = c / 255; return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4; };
      return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    };
    window.contrastRatio = (element) => {
      // One pixel of the text and one of what is behind it, painted from the page down
      // to the element, each level over its own background and faded as a whole.
      const chain = [];
      for (let e = element; e; e = e.parentElement) chain.unshift(e);
      const style = getComputedStyle(element);
      const ink = rgba(style.webkitTextFillColor || style.color);
      const paint = (i, under, text) => {
        const level = getComputedStyle(chain[i]);
        const back = over(rgba(level.backgroundColor), under);
        const inside = i === chain.length - 1 ? (text ? over(ink, back) : back) : paint(i + 1, back, text);
        return over({ ...inside, a: Number(level.opacity) }, under);
      };
      const white = { r: 255, g: 255, b: 255, a: 1 };
      const [light, dark] = [luminance(paint(0, white, true)), luminance(paint(0, white, false))].sort((x, y) => y - x);
      return (light + 0.05) / (dark + 0.05);
    };
  });
}
