// Error marks: a red frame and an icon whose tooltip is the error text, and for
// assistive technology the field marked invalid and described by that text.

import { el, idOf } from './dom.js';

export function errorMark(entry, text) {
  const target = entry.kind === 'form' ? entry.form.win : entry.node;
  target.classList.toggle('has-error', !!text);
  let icon = target.querySelector(':scope > .web-error-icon');
  let note = target.querySelector(':scope > .web-error-text');
  const field = entry.input;
  if (!text) {
    icon?.remove();
    note?.remove();
    if (field) { field.removeAttribute('aria-invalid'); field.removeAttribute('aria-describedby'); }
    return;
  }
  if (!icon) {
    icon = el('span', 'web-error-icon');
    icon.textContent = '!';
    icon.setAttribute('aria-hidden', 'true');
    note = el('span', 'web-error-text web-sr-only');
    target.append(icon, note);
  }
  icon.title = text;
  note.textContent = text;
  if (field) {
    field.setAttribute('aria-invalid', 'true');
    field.setAttribute('aria-describedby', idOf(note, 'err'));
  }
}
