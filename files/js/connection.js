// The page's one WebSocket to its session. Events get growing sequence numbers
// and stay queued until the server says it has run them ("done") or is idle
// past them; after a lost connection the queue is sent again and the server
// drops what it already ran, so nothing runs twice.

export class Connection {
  constructor(config, handlers) {
    this.config = config;
    this.handlers = handlers;      // { batch(ops), busy(on), lost(text), back() }
    this.seq = 0;
    this.pending = [];             // events sent and not yet answered
    this.socket = null;
    this.retryTimer = null;
    this.answerTimer = null;
    this.connected = false;
    this.waiters = new Map();      // seq -> resolve, for callers that wait for one event
  }

  // Resolves with the server's verdict (true: it ran) once event `seq` is done.
  whenDone(seq) {
    return new Promise((resolve) => this.waiters.set(seq, resolve));
  }

  open() {
    const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
    const url = `${scheme}//${location.host}/ws?session=${encodeURIComponent(this.config.session)}`;
    const socket = new WebSocket(url);
    this.socket = socket;
    socket.onopen = () => {
      this.connected = true;
      this.handlers.back();
      for (const event of this.pending) socket.send(JSON.stringify(event));
    };
    socket.onmessage = (message) => this.receive(message.data);
    socket.onclose = () => {
      if (this.socket !== socket) return;
      this.connected = false;
      this.socket = null;
      if (this.ended) return;
      this.handlers.lost(this.config.connectionError);
      clearTimeout(this.retryTimer);
      this.retryTimer = setTimeout(() => {
        this.handlers.lost(this.config.reconnecting);
        this.open();
      }, 1000);
    };
  }

  send(event) {
    event.seq = ++this.seq;
    this.pending.push(event);
    this.handlers.busy(true);
    if (this.connected) this.socket.send(JSON.stringify(event));
    this.watchAnswer();
    return event.seq;
  }

  // Without an answer in time the connection counts as lost and is opened again.
  watchAnswer() {
    clearTimeout(this.answerTimer);
    if (!this.pending.length) return;
    this.answerTimer = setTimeout(() => {
      if (this.pending.length && this.socket) this.socket.close();
    }, this.config.answerTimeout || 30000);
  }

  answered(seq) {
    this.pending = this.pending.filter((e) => e.seq > seq);
    if (!this.pending.length) this.handlers.busy(false);
    this.watchAnswer();
  }

  receive(text) {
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
      if (op.op === 'end' || op.op === 'expired') this.ended = true;
    }
    this.handlers.batch(ops);
  }
}
