// The page's one WebSocket to its session. Events get growing sequence numbers
// and stay queued until the server says it has run them ("done") or is idle
// past them; after a lost connection the queue is sent again and the server
// drops what it already ran, so nothing runs twice.
//
// The server beats every moment ("beat"), or says an event still runs
// ("busy"); a socket that stays silent longer than `silentAfter` counts as
// lost even when the browser has not noticed, and a new one is opened.

const RETRY_MS = 1000;

export class Connection {
  constructor(config, handlers) {
    this.config = config;
    this.handlers = handlers;      // { batch(ops), busy(on), working(), lost(text), back(), adopted(id) }
    this.seq = 0;
    this.pending = [];             // events sent and not yet answered
    this.idleUpTo = 0;             // the last event past which the server said it waits for the user
    this.socket = null;
    this.connected = false;
    this.ended = false;
    this.lastHeard = 0;
    this.retryTimer = null;
    this.waiters = new Map();      // seq -> resolve, for callers that wait for one event
    this.silentAfter = config.silentAfter || 6000;
    this.watchdog = setInterval(() => this.checkSilence(), Math.max(100, Math.min(1000, this.silentAfter / 4)));
  }

  // Resolves with the server's verdict (true: it ran) once event `seq` is done.
  whenDone(seq) {
    return new Promise((resolve) => this.waiters.set(seq, resolve));
  }

  // `previous`: the session this tab had before a reload, which the server resumes
  // (telling the page its id) or may end.
  open(previous) {
    const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
    let url = `${scheme}//${location.host}/ws?session=${encodeURIComponent(this.config.session)}`;
    if (previous && previous !== this.config.session) url += `&previous=${encodeURIComponent(previous)}`;
    const socket = new WebSocket(url);
    this.socket = socket;
    socket.onopen = () => {
      if (this.socket !== socket) return;
      this.connected = true;
      this.lastHeard = Date.now();
      this.handlers.back();
      for (const event of this.pending) socket.send(JSON.stringify(event));
    };
    socket.onmessage = (message) => { if (this.socket === socket) this.receive(message.data); };
    socket.onclose = () => { if (this.socket === socket) this.dropped(); };
  }

  // The socket is gone (closed, or given up as silent): tell the user and try again.
  dropped() {
    const old = this.socket;
    this.connected = false;
    this.socket = null;
    if (old) { old.onopen = old.onmessage = old.onclose = null; old.close(); }
    if (this.ended) return;
    this.handlers.lost(this.config.connectionError);
    clearTimeout(this.retryTimer);
    this.retryTimer = setTimeout(() => {
      this.handlers.lost(this.config.reconnecting);
      this.open();
    }, RETRY_MS);
  }

  checkSilence() {
    if (this.connected && !this.ended && Date.now() - this.lastHeard > this.silentAfter) this.dropped();
  }

  // The page is going away (reload, another address, closed tab): the session may end.
  leave() {
    if (this.connected) this.socket.send(JSON.stringify({ page: 'gone' }));
  }

  send(event) {
    event.seq = ++this.seq;
    this.pending.push(event);
    this.handlers.busy(true);
    if (this.connected) this.socket.send(JSON.stringify(event));
    return event.seq;
  }

  // Every event sent has run to its end, or to a box that waits for the user, so what its
  // handler wrote is written. An event answered inside a box's wait is "done" before the code
  // that opened the box goes on; only the "idle" after that code says it has run.
  settled() {
    return this.pending.length === 0 && this.idleUpTo >= this.seq;
  }

  answered(seq) {
    this.idleUpTo = Math.max(this.idleUpTo, seq);
    this.pending = this.pending.filter((e) => e.seq > seq);
    if (!this.pending.length) this.handlers.busy(false);
  }

  receive(text) {
    this.lastHeard = Date.now();
    let batch;
    try { batch = JSON.parse(text); } catch { return; }
    const ops = Array.isArray(batch.ops) ? batch.ops : [];
    for (const op of ops) {
      if (op.op === 'done') {
        this.pending = this.pending.filter((e) => e.seq !== op.seq);
        this.waiters.get(op.seq)?.(op.ok);
        this.waiters.delete(op.seq);
      }
      if (op.op === 'idle') this.answered(op.seq);
      // The reloaded page goes on with the session the tab had: it reconnects to that one.
      // Its events are numbered on from the session's last, so none looks like a resend.
      if (op.op === 'session') {
        this.config.session = op.id;
        this.seq = Math.max(this.seq, op.seq);
        this.handlers.adopted(op.id);
      }
      // A notice that crossed the answer of the last event is old news.
      if (op.op === 'busy' && this.pending.length) this.handlers.working();
      if (op.op === 'end' || op.op === 'expired') { this.ended = true; clearInterval(this.watchdog); }
    }
    this.handlers.batch(ops);
  }
}
