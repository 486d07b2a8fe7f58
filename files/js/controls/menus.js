// Menus: the main menu bar with its groups, popup menus (right click, the
// context-menu key or Shift+F10 on the control they belong to, under a menu
// button, or opened by the screen's code) and menu buttons. A click names the
// item; the server decides whether it may run. A menu the code opened is held
// open on the server until an item is chosen; closing it otherwise says so.
//
// Keyboard: in the bar Left/Right move and Down, Enter or Space open a group;
// in a list Up/Down/Home/End move, Right or Enter open a sub-group, Left
// closes it (or moves to the bar's previous group), Enter or Space choose,
// Escape closes the list and gives the focus back to what opened it.

import { el, button, plainCaption, caption, announceKey } from '../dom.js';
import { listKey, rove } from '../focus.js';

const openLists = () => [...document.querySelectorAll('.web-menu-list.open')];

function setOpen(ul, open) {
  if (!open && ul.held) { ul.held = false; ul.dismissed(); }
  ul.classList.toggle('open', open);
  // Only openers that announce a menu say whether it is open (a list's target control does not).
  if (ul.opener?.hasAttribute('aria-haspopup')) ul.opener.setAttribute('aria-expanded', String(open));
}

function closeAll() { for (const ul of openLists()) setOpen(ul, false); }
document.addEventListener('click', (e) => { if (!e.target.closest('.web-menu-list, .web-menubar, .web-menubutton')) closeAll(); });

const itemsOf = (ul) => [...ul.children].filter((li) => li.getAttribute('role') === 'menuitem');

// Opens `ul` below its opener and puts the focus on its first (or last) item.
function openList(ul, last = false) {
  setOpen(ul, true);
  const items = itemsOf(ul);
  const target = last ? items[items.length - 1] : items[0];
  rove(items, target);
  target?.focus();
}

function closeList(ul) {
  setOpen(ul, false);
  for (const sub of ul.querySelectorAll('.web-menu-list.open')) setOpen(sub, false);
  ul.opener?.focus();
}

// The bar this list hangs from, when it is a group of the main menu.
const barOf = (ul) => (ul.parentElement?.classList.contains('web-menubar-group') ? ul.parentElement.parentElement : null);

function moveInBar(bar, from, step) {
  const tops = [...bar.querySelectorAll(':scope > .web-menubar-group > .web-menubar-item')];
  const next = tops[(tops.indexOf(from) + step + tops.length) % tops.length];
  rove(tops, next);
  next.focus();
  return next;
}

function listKeys(ul, e) {
  const items = itemsOf(ul);
  const at = items.indexOf(document.activeElement);
  const to = listKey(e.key, at, items.length);
  const li = items[at];
  const sub = li?.querySelector(':scope > .web-menu-list');
  if (to >= 0) { rove(items, items[to]); items[to].focus(); }
  else if (e.key === 'ArrowRight' && sub) openList(sub);
  else if ((e.key === 'Enter' || e.key === ' ') && li) { if (sub) openList(sub); else li.click(); }
  else if (e.key === 'Escape') closeList(ul);
  else if (e.key === 'ArrowLeft' && ul.opener?.getAttribute('role') === 'menuitem' && ul.opener.tagName === 'LI') closeList(ul);
  else if ((e.key === 'ArrowLeft' || e.key === 'ArrowRight') && barOf(ul)) {
    setOpen(ul, false);
    const top = moveInBar(barOf(ul), ul.opener, e.key === 'ArrowRight' ? 1 : -1);
    const next = top.parentElement.querySelector(':scope > .web-menu-list');
    if (next) openList(next);
  } else if (e.key === 'Tab') { closeAll(); return; }
  else return;
  e.preventDefault();
  e.stopPropagation();
}

// A list of items; groups open their sub-list beside them.
function list(entry, renderer, items, opener) {
  const ul = el('ul', 'web-menu-list');
  ul.setAttribute('role', 'menu');
  ul.opener = opener;
  if (opener) {
    opener.setAttribute('aria-haspopup', 'menu');
    opener.setAttribute('aria-expanded', 'false');
  }
  ul.addEventListener('keydown', (e) => { if (e.currentTarget === e.target.closest('.web-menu-list')) listKeys(ul, e); });
  for (const item of items || []) {
    const li = el('li', 'web-menu-item');
    if (item.text === '-') {
      li.className = 'web-menu-separator';
      li.setAttribute('role', 'separator');
      ul.appendChild(li);
      continue;
    }
    li.setAttribute('role', 'menuitem');
    li.tabIndex = -1;
    const label = el('span');
    label.textContent = plainCaption(item.text);
    li.appendChild(label);
    li.dataset.name = item.name || '';
    li.classList.toggle('disabled', item.enabled === false);
    if (item.enabled === false) li.setAttribute('aria-disabled', 'true');
    if (item.items) {
      li.classList.add('web-menu-group');
      const sub = list(entry, renderer, item.items, li);
      li.appendChild(sub);
      li.addEventListener('mouseenter', () => setOpen(sub, true));
      li.addEventListener('mouseleave', () => setOpen(sub, false));
    } else {
      li.addEventListener('click', (e) => {
        e.stopPropagation();
        if (item.enabled === false) return;
        // The focus goes back to what opened the outermost list.
        let root = ul;
        while (root.opener?.closest('.web-menu-list')) root = root.opener.closest('.web-menu-list');
        const back = root.opener;
        // Chosen, not dismissed: the click is all the server hears.
        for (const open of openLists()) open.held = false;
        closeAll();
        renderer.event(entry, 'click', { value: { item: item.id } });
        back?.focus();
      });
    }
    ul.appendChild(li);
  }
  return ul;
}

// Opens a popup control's list at a point of the page; the focus goes back to `opener` on Escape.
function openPopup(renderer, popupId, x, y, opener) {
  const popup = renderer.nodes.get(popupId);
  const ul = popup?.node.querySelector('.web-menu-list');
  if (!ul) return;
  closeAll();
  ul.opener = opener;
  ul.style.left = `${x}px`;
  ul.style.top = `${y}px`;
  openList(ul);
}

// The screen's code opens a popup beside a control (op: { id, at }).
export function popupFromServer(renderer, op) {
  const popup = renderer.nodes.get(op.id);
  const ul = popup?.node.querySelector('.web-menu-list');
  if (!ul) return;
  const near = renderer.nodes.get(op.at);
  const opener = near ? (near.input || near.node) : null;
  const r = (opener || popup.node).getBoundingClientRect();
  openPopup(renderer, op.id, r.left, r.bottom, opener);
  ul.held = true;
  ul.dismissed = () => renderer.event(popup, 'close');
}

function barKeys(e) {
  const top = e.target.closest('.web-menubar-item');
  if (!top) return;
  const sub = top.parentElement.querySelector(':scope > .web-menu-list');
  if (e.key === 'ArrowRight' || e.key === 'ArrowLeft') moveInBar(e.currentTarget, top, e.key === 'ArrowRight' ? 1 : -1);
  else if (sub && (e.key === 'ArrowDown' || e.key === 'Enter' || e.key === ' ')) { closeAll(); openList(sub); }
  else if (sub && e.key === 'ArrowUp') { closeAll(); openList(sub, true); }
  else return;
  e.preventDefault();
}

export default {
  menu: {
    build() {
      const nav = el('nav', 'web-menubar');
      nav.setAttribute('role', 'menubar');
      nav.setAttribute('aria-label', 'Menu principal');
      nav.addEventListener('keydown', barKeys);
      return nav;
    },
    update(entry, renderer) {
      entry.node.replaceChildren();
      for (const top of entry.props.items || []) {
        const b = button('web-menubar-item', plainCaption(top.text));
        b.setAttribute('role', 'menuitem');
        b.dataset.name = top.name || '';
        const wrap = el('div', 'web-menubar-group');
        wrap.setAttribute('role', 'none');
        wrap.appendChild(b);
        if (top.items) {
          const sub = list(entry, renderer, top.items, b);
          wrap.appendChild(sub);
          b.addEventListener('click', () => { const was = sub.classList.contains('open'); closeAll(); setOpen(sub, !was); });
        } else {
          b.addEventListener('click', () => renderer.event(entry, 'click', { value: { item: top.id } }));
        }
        entry.node.appendChild(wrap);
      }
      const tops = [...entry.node.querySelectorAll('.web-menubar-item')];
      rove(tops, tops[0]);
    },
  },

  popup: {
    build() { return el('div', 'web-popup'); },
    update(entry, renderer) {
      const ul = list(entry, renderer, entry.props.items, null);
      ul.classList.add('floating');
      entry.node.replaceChildren(ul);
      const target = renderer.nodes.get(entry.props.target);
      if (target && target.popupFor !== entry.id) {
        target.popupFor = entry.id;
        target.node.addEventListener('contextmenu', (e) => {
          e.preventDefault();
          const opener = target.input || target.node;
          if (e.button === 0 && e.clientX === 0 && e.clientY === 0) {
            // The context-menu key: open beside the control.
            const r = opener.getBoundingClientRect();
            openPopup(renderer, entry.id, r.left, r.bottom, opener);
          } else {
            openPopup(renderer, entry.id, e.clientX, e.clientY, opener);
          }
        });
        target.node.addEventListener('keydown', (e) => {
          if (e.key === 'F10' && e.shiftKey) {
            e.preventDefault();
            e.stopPropagation();
            const opener = target.input || target.node;
            const r = opener.getBoundingClientRect();
            openPopup(renderer, entry.id, r.left, r.bottom, opener);
          }
        }, { capture: true });
      }
    },
  },

  menubutton: {
    build(entry, renderer) {
      const b = button('web-button web-menubutton');
      b.setAttribute('aria-haspopup', 'menu');
      b.setAttribute('aria-expanded', 'false');
      const open = () => {
        const r = b.getBoundingClientRect();
        openPopup(renderer, entry.props.menu, r.left, r.bottom, b);
      };
      // Any click on the button opens its menu, not only its arrow.
      b.addEventListener('click', (e) => { e.stopPropagation(); open(); });
      b.addEventListener('keydown', (e) => { if (e.key === 'ArrowDown') { e.preventDefault(); open(); } });
      entry.input = b;
      return b;
    },
    update(entry) {
      const p = entry.props;
      caption(entry.node, p.text, p.accessKey ? p.accessAt : -1);
      entry.node.append(' ▾');
      announceKey(entry.node, p.accessKey);
      entry.node.disabled = p.enabled === false;
    },
  },
};
