// The calendar of date pickers: a month of day buttons, weeks starting on the
// field's first day (Sunday). Keyboard: the arrows move a day or a week,
// PageUp/PageDown a month, Enter picks the day, Escape closes and gives the
// focus back to the field.

import { el, button } from '../dom.js';

const WEEK = ['D', 'S', 'T', 'Q', 'Q', 'S', 'S'];
const WEEK_NAMES = ['domingo', 'segunda-feira', 'terça-feira', 'quarta-feira', 'quinta-feira', 'sexta-feira', 'sábado'];
const MONTHS = ['Janeiro', 'Fevereiro', 'Março', 'Abril', 'Maio', 'Junho', 'Julho', 'Agosto', 'Setembro',
  'Outubro', 'Novembro', 'Dezembro'];
const two = (n) => String(n).padStart(2, '0');
const STEPS = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -7, ArrowDown: 7 };

// Opens the calendar under `field` (closes it when open); `pick(text)` gets "dd/mm/yyyy".
export function toggleCalendar(field, input, firstDay, pick) {
  const old = field.querySelector('.web-calendar');
  if (old) { old.remove(); return; }
  const parsed = /^(\d{2})\/(\d{2})\/(\d{4})/.exec(input.value);
  let day = parsed ? new Date(+parsed[3], +parsed[2] - 1, +parsed[1]) : new Date();
  if (Number.isNaN(day.getTime())) day = new Date();
  const box = el('div', 'web-calendar');
  box.setAttribute('role', 'dialog');
  box.setAttribute('aria-label', 'Calendário');
  const close = () => { box.remove(); input.focus(); };
  const draw = (focus) => {
    box.replaceChildren();
    const month = new Date(day.getFullYear(), day.getMonth(), 1);
    const head = el('div', 'web-calendar-head');
    const prev = button('', '‹');
    prev.setAttribute('aria-label', 'Mês anterior');
    const next = button('', '›');
    next.setAttribute('aria-label', 'Próximo mês');
    const title = el('span');
    title.textContent = `${MONTHS[month.getMonth()]} ${month.getFullYear()}`;
    title.setAttribute('aria-live', 'polite');
    prev.addEventListener('click', () => { day = new Date(day.getFullYear(), day.getMonth() - 1, 1); draw(false); });
    next.addEventListener('click', () => { day = new Date(day.getFullYear(), day.getMonth() + 1, 1); draw(false); });
    head.append(prev, title, next);
    const grid = el('div', 'web-calendar-days');
    for (const d of WEEK) {
      const h = el('span', 'web-calendar-week');
      h.textContent = d;
      h.setAttribute('aria-hidden', 'true');
      grid.appendChild(h);
    }
    // The first cell is the first day of the week on or before the 1st.
    const first = (month.getDay() - (firstDay || 0) + 7) % 7;
    for (let i = 0; i < first; i++) grid.appendChild(el('span'));
    const days = new Date(month.getFullYear(), month.getMonth() + 1, 0).getDate();
    let current = null;
    for (let d = 1; d <= days; d++) {
      const b = button('web-calendar-day', String(d));
      const date = new Date(month.getFullYear(), month.getMonth(), d);
      b.setAttribute('aria-label', `${d} de ${MONTHS[month.getMonth()].toLowerCase()} de ${month.getFullYear()}, ${WEEK_NAMES[date.getDay()]}`);
      b.tabIndex = d === day.getDate() ? 0 : -1;
      if (d === day.getDate()) current = b;
      b.addEventListener('click', () => {
        box.remove();
        pick(`${two(d)}/${two(month.getMonth() + 1)}/${month.getFullYear()}`);
      });
      grid.appendChild(b);
    }
    box.append(head, grid);
    if (focus && current) current.focus();
  };
  box.addEventListener('keydown', (e) => {
    e.stopPropagation();
    if (e.key === 'Escape') { e.preventDefault(); close(); return; }
    const onDay = e.target.classList.contains('web-calendar-day');
    if (onDay && e.key in STEPS) {
      e.preventDefault();
      day = new Date(day.getFullYear(), day.getMonth(), day.getDate() + STEPS[e.key]);
      draw(true);
    } else if (onDay && (e.key === 'PageUp' || e.key === 'PageDown')) {
      e.preventDefault();
      day = new Date(day.getFullYear(), day.getMonth() + (e.key === 'PageDown' ? 1 : -1), 1);
      draw(true);
    }
  });
  draw(false);
  field.appendChild(box);
  box.querySelector('.web-calendar-day[tabindex="0"]')?.focus();
}
