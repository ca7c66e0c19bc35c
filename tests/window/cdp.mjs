// A small DevTools-protocol client for the window tests: finds the page target of a program started
// with QTWEBENGINE_REMOTE_DEBUGGING and evaluates expressions in it. Every wait is bounded.
export async function cho_den(dieu_kien, { gioi_han_ms = 20_000, moi_ms = 100, mo_ta = "condition" } = {}) {
  const het_han = Date.now() + gioi_han_ms;
  let loi_cuoi;
  for (;;) {
    try {
      const gia_tri = await dieu_kien();
      if (gia_tri) return gia_tri;
    } catch (loi) {
      loi_cuoi = loi;
    }
    if (Date.now() > het_han) throw new Error(`timed out waiting for ${mo_ta}${loi_cuoi ? `: ${loi_cuoi.message}` : ""}`);
    await new Promise((r) => setTimeout(r, moi_ms));
  }
}

export class Cdp {
  static async ket_noi(cong, duoi_url) {
    const dich = await cho_den(
      async () => {
        const cac_dich = await (await fetch(`http://127.0.0.1:${cong}/json`)).json();
        return cac_dich.find((d) => d.type === "page" && d.url.endsWith(duoi_url));
      },
      { gioi_han_ms: 60_000, mo_ta: `a DevTools page target ending in ${duoi_url}` }
    );
    if (typeof WebSocket !== "function") throw new Error("this node has no WebSocket (run with --experimental-websocket)");
    const ws = new WebSocket(dich.webSocketDebuggerUrl);
    await new Promise((resolve, reject) => {
      ws.addEventListener("open", resolve, { once: true });
      ws.addEventListener("error", () => reject(new Error("DevTools connection failed")), { once: true });
    });
    return new Cdp(ws);
  }

  constructor(ws) {
    this.ws = ws;
    this.ma = 0;
    this.dang_cho = new Map();
    ws.addEventListener("message", (e) => {
      const tin = JSON.parse(e.data);
      const cho = this.dang_cho.get(tin.id);
      if (!cho) return;
      this.dang_cho.delete(tin.id);
      if (tin.error) cho.reject(new Error(`${tin.error.message} ${tin.error.data ?? ""}`));
      else cho.resolve(tin.result);
    });
    ws.addEventListener("close", () => {
      for (const cho of this.dang_cho.values()) cho.reject(new Error("DevTools connection closed"));
      this.dang_cho.clear();
    });
  }

  gui(phuong_thuc, tham_so = {}, gioi_han_ms = 30_000) {
    const ma = ++this.ma;
    return new Promise((resolve, reject) => {
      const dong_ho = setTimeout(() => {
        this.dang_cho.delete(ma);
        reject(new Error(`${phuong_thuc} got no answer in ${gioi_han_ms} ms`));
      }, gioi_han_ms);
      this.dang_cho.set(ma, {
        resolve: (v) => (clearTimeout(dong_ho), resolve(v)),
        reject: (l) => (clearTimeout(dong_ho), reject(l)),
      });
      this.ws.send(JSON.stringify({ id: ma, method: phuong_thuc, params: tham_so }));
    });
  }

  // The value of a page expression (a promise is awaited); a thrown error fails the call.
  async tinh(bieu_thuc, gioi_han_ms = 30_000) {
    const kq = await this.gui("Runtime.evaluate", { expression: bieu_thuc, awaitPromise: true, returnByValue: true }, gioi_han_ms);
    if (kq.exceptionDetails) throw new Error(`page error: ${kq.exceptionDetails.exception?.description ?? kq.exceptionDetails.text}`);
    return kq.result.value;
  }

  async chup_man_hinh() {
    const kq = await this.gui("Page.captureScreenshot", { format: "png" });
    return Buffer.from(kq.data, "base64");
  }

  dong() {
    try {
      this.ws.close();
    } catch {
      // already closed
    }
  }
}
