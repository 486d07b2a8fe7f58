// Containers: the form itself, panels, group boxes, and page controls whose
// tabs follow the tab pattern (one tab in the Tab order, the arrows move on;
// from anywhere inside, TAB_KEYS switch the tabs, see files/js/shortcuts.js).
// The sheets of a page control lie on top of one another, the inactive ones out of
// sight and out of reach (inert), so the control is as large as its largest sheet
// and a window keeps its size whichever sheet shows.

import { el, button, idOf } from '../dom.js';
import { rove } from '../focus.js';
import { keepSize } from '../forms.js';

export const TAB_KEYS = 'Alt+PageDown Alt+PageUp';

const plain = (cls, tag = 'div') => ({
  build(entry) { entry.node = entry.inner = el(tag, cls); return entry.node; },
  update() {},
});

function sheetsOf(renderer, entry) {
  return [...entry.inner.children].map((n) => renderer.nodes.get(Number(n.dataset.cid))).filter(Boolean);
}

// The tab the arrows lead to: the next one shown and enabled, round the end.
function nextTab(sheets, at, step) {
  for (let i = 1; i <= sheets.length; i++) {
    const s = sheets[(at + step * i + sheets.length * i) % sheets.length];
    if (s.props.visible !== false && s.props.enabled !== false) return s;
  }
  return null;
}

// Asks for the next (`step` 1) or previous (-1) tab shown and enabled; the focus goes to
// that tab once the server switched to it.
export function stepTab(entry, renderer, step) {
  const sheets = sheetsOf(renderer, entry);
  const at = sheets.findIndex((s) => s.id === entry.props.active);
  const next = nextTab(sheets, at < 0 ? 0 : at, step);
  if (!next || next.id === entry.props.active) return;
  entry.focusTab = next.id;
  renderer.event(entry, 'select', { value: sheets.indexOf(next) });
}

function drawTabs(entry, renderer) {
  const bar = entry.node.querySelector('.web-tabs');
  const hadFocus = bar.contains(document.activeElement) || entry.focusTab === entry.props.active;
  if (entry.focusTab === entry.props.active) entry.focusTab = null;
  const lostFocus = [...entry.inner.children].some((n) => n.classList.contains('active')
    && n.dataset.cid !== String(entry.props.active) && n.contains(document.activeElement));
  bar.hidden = entry.props.tabs === false;
  bar.replaceChildren();
  const sheets = sheetsOf(renderer, entry);
  let activeTab = null;
  sheets.forEach((sheet, i) => {
    const active = sheet.id === entry.props.active;
    sheet.node.classList.toggle('active', active);
    sheet.node.inert = !active;
    const tab = button('web-tab', sheet.props.text || '');
    tab.setAttribute('role', 'tab');
    tab.setAttribute('aria-selected', String(active));
    tab.setAttribute('aria-controls', idOf(sheet.node, 'sheet'));
    sheet.node.setAttribute('aria-labelledby', idOf(tab, 'tab'));
    tab.hidden = sheet.props.visible === false;
    tab.disabled = sheet.props.enabled === false;
    tab.classList.toggle('active', active);
    tab.addEventListener('click', () => { if (!active) renderer.event(entry, 'select', { value: i }); });
    tab.addEventListener('keydown', (e) => {
      const step = e.key === 'ArrowRight' ? 1 : e.key === 'ArrowLeft' ? -1 : 0;
      if (!step || e.altKey) return;
      e.preventDefault();
      stepTab(entry, renderer, step);
    });
    if (active) activeTab = tab;
    bar.appendChild(tab);
  });
  rove([...bar.children], activeTab || bar.children[0]);
  // The focus left with the sheet it was on: it goes to the tab of the sheet shown now.
  if ((hadFocus || lostFocus) && activeTab && !bar.hidden) activeTab.focus();
}

// A collapsible panel (props.collapseCaption) gets a header with its title and a button
// that folds it to the left; folded, only the strip with the button shows, which then
// unfolds it. The button only asks: the server's "collapsed" folds the panel. It keeps
// the focus across the fold, so the keyboard can fold and unfold at will.
function drawCollapse(entry, renderer) {
  const p = entry.props;
  let bar = entry.node.querySelector(':scope > .web-panel-header');
  if (!p.collapseCaption) {
    bar?.remove();
    entry.node.classList.remove('web-collapsed');
    return;
  }
  if (!bar) {
    bar = el('div', 'web-panel-header');
    const tool = button('web-panel-tool');
    tool.addEventListener('click', () => renderer.event(entry, 'collapse', { value: !entry.props.collapsed }));
    bar.append(el('span', 'web-panel-title'), tool);
    entry.node.prepend(bar);
  }
  const folded = !!p.collapsed;
  entry.node.classList.toggle('web-collapsed', folded);
  bar.querySelector('.web-panel-title').textContent = p.title || '';
  const tool = bar.querySelector('.web-panel-tool');
  const caption = (folded ? p.expandCaption : p.collapseCaption) || '';
  tool.replaceChildren(el('span', folded ? 'web-unfold' : 'web-fold'), folded ? '' : caption);
  tool.firstChild.setAttribute('aria-hidden', 'true');
  tool.setAttribute('aria-label', caption);
  tool.setAttribute('aria-expanded', String(!folded));
  tool.title = caption;
}

export default {
  form: {
    build() { throw new Error('forms are drawn by forms.js'); },
    update(entry, renderer) {
      const { form, props: p } = entry;
      form.titleText.textContent = p.text || '';
      if (p.mask) renderer.showMask(form, p.mask); else renderer.hideMask(form);
      // A form the server hides without closing stays in the page, out of sight and out
      // of reach, so that a frame in it can still print its document.
      const hidden = p.visible === false;
      form.box.classList.toggle('web-form-hidden', hidden);
      if (!hidden && !form.kept) keepSize(form);
      if (hidden) form.box.setAttribute('aria-hidden', 'true'); else form.box.removeAttribute('aria-hidden');
      if (hidden && form.box.contains(document.activeElement) && form.returnTo && renderer.nodes.has(form.returnTo)) {
        renderer.focus(form.returnTo, false);
      }
    },
  },
  panel: {
    build(entry) { entry.node = entry.inner = el('div', 'web-panel'); return entry.node; },
    update(entry, renderer) { drawCollapse(entry, renderer); },
  },
  sheet: {
    build(entry) {
      entry.node = entry.inner = el('div', 'web-sheet');
      entry.node.setAttribute('role', 'tabpanel');
      return entry.node;
    },
    update(entry, renderer) {
      const pages = renderer.nodes.get(Number(entry.node.parentElement?.parentElement?.dataset.cid));
      if (pages?.kind === 'pages') drawTabs(pages, renderer);
    },
  },
  unknown: plain('web-unknown'),
  group: {
    build(entry) {
      entry.node = entry.inner = el('fieldset', 'web-group');
      entry.node.appendChild(el('legend'));
      return entry.node;
    },
    update(entry) { entry.node.querySelector('legend').textContent = entry.props.text || ''; },
  },
  pages: {
    build(entry) {
      const node = el('div', 'web-pages');
      const bar = el('div', 'web-tabs');
      bar.setAttribute('role', 'tablist');
      bar.setAttribute('aria-keyshortcuts', TAB_KEYS);
      entry.inner = el('div', 'web-sheets');
      node.append(bar, entry.inner);
      entry.node = node;
      return node;
    },
    update(entry, renderer) { drawTabs(entry, renderer); },
  },
};
