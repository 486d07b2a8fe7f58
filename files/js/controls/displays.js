// Labels, buttons, images and progress bars.

import { el, button, icon, caption, plainCaption, announceKey } from '../dom.js';

// A label or image the screen made clickable acts as a button for the keyboard too.
function clickable(entry, renderer, node) {
  node.addEventListener('click', () => { if (entry.props.clickable) renderer.event(entry, 'click'); });
  node.addEventListener('keydown', (e) => {
    if (entry.props.clickable && (e.key === 'Enter' || e.key === ' ')) { e.preventDefault(); renderer.event(entry, 'click'); }
  });
}

function actAsButton(node, on) {
  node.classList.toggle('clickable', on);
  if (on) { node.setAttribute('role', 'button'); node.tabIndex = 0; } else { node.removeAttribute('role'); node.removeAttribute('tabindex'); }
}

// The bar's colours from the server: one colour, or a gradient that runs from a side
// ("top") or along an angle ("45deg"); empty leaves the style sheet's fill.
function fill(colors, direction) {
  if (colors.length < 2) return colors[0] || '';
  const opposite = { top: 'bottom', bottom: 'top', left: 'right', right: 'left' };
  const towards = opposite[direction] ? `to ${opposite[direction]}` : direction;
  return `linear-gradient(${towards}, ${colors.join(', ')})`;
}

export default {
  label: {
    build(entry, renderer) {
      const node = el('div', 'web-label');
      clickable(entry, renderer, node);
      // A label that names a control takes the user there, as a form's label does.
      node.addEventListener('click', () => { if (!entry.props.clickable && entry.props.for) renderer.focus(entry.props.for, false); });
      return node;
    },
    update(entry, renderer) {
      entry.node.textContent = entry.props.text || '';
      actAsButton(entry.node, !!entry.props.clickable);
      if (entry.props.for) renderer.linkLabel(entry);
    },
  },
  button: {
    build(entry, renderer) {
      const node = button('web-button');
      node.addEventListener('click', () => renderer.event(entry, 'click'));
      entry.input = node;
      return node;
    },
    update(entry) {
      const { node, props: p } = entry;
      // Alt+letter presses it (files/js/shortcuts.js).
      caption(node, p.text, p.accessKey ? p.accessAt : -1);
      announceKey(node, p.accessKey);
      if (p.icon) node.prepend(icon(p.icon));
      // A button with only an icon is named by its hint.
      if (!plainCaption(p.text).trim() && p.hint) node.setAttribute('aria-label', p.hint); else node.removeAttribute('aria-label');
      node.classList.toggle('default', !!p.default);
      node.disabled = p.enabled === false;
    },
  },
  image: {
    build(entry, renderer) {
      const node = el('span', 'web-image');
      clickable(entry, renderer, node);
      return node;
    },
    update(entry) {
      const { node, props: p } = entry;
      node.replaceChildren();
      if (p.url) { const img = el('img'); img.src = p.url; img.alt = p.hint || ''; node.appendChild(img); }
      if (p.icon) node.appendChild(icon(p.icon));
      node.classList.toggle('stretch', !!p.stretch);
      actAsButton(node, !!p.clickable);
      if (p.clickable && p.hint) node.setAttribute('aria-label', p.hint);
    },
  },
  progress: {
    build(entry) {
      const node = el('progress', 'web-progress');
      node.setAttribute('aria-label', 'Progresso');
      return node;
    },
    update(entry) {
      entry.node.max = entry.props.maximum || 100;
      entry.node.value = entry.props.position || 0;
      if (entry.props.text) entry.node.setAttribute('aria-label', entry.props.text);
      entry.node.style.setProperty('--bar-fill', fill(entry.props.fillColors || [], entry.props.fillDirection));
    },
  },
};
