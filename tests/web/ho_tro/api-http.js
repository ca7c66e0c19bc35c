// window.api for the browser tests: each page operation is POSTed as {op, args} to /__api on the test
// server, which hands it to a real dalvorine-api process; the promise gives the parsed answer, or fails
// when the program could not serve the request. No progress events: the page must do without them.
// As in the window, any operation name becomes a call, so a new operation needs nothing here.
(function () {
  async function goi(op, args) {
    const tra_loi = await fetch('/__api', {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ op, args }),
    });
    const chu = await tra_loi.text();
    if (!tra_loi.ok) throw new Error(chu);
    return JSON.parse(chu);
  }
  // "then" stays undefined so that window.api itself is never mistaken for a promise.
  window.api = new Proxy(Object.freeze(Object.create(null)), {
    get(_dich, op) {
      if (typeof op !== 'string' || op === 'then') return undefined;
      return (...args) => goi(op, args);
    },
  });
})();
