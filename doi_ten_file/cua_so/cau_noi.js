// window.api inside the program's window: the page's end of the wire that doi_ten_file/cua_so/day_noi.hpp
// describes as a whole (call ids, the answer store, the served forms). Injected at document creation,
// before any page script, after Qt's qwebchannel.js. Every operation goes to the program as (call id, name, JSON arguments) and
// resolves with the parsed JSON answer; calls made before the channel is up wait for it, in order.
// The channel brings back only the call id: the answer's bytes are fetched from "dalvorine:tra-loi/<id>"
// (served once) and parsed natively, never carried inside a channel message. Answers resolve in call
// order whatever order their fetches end in. Progress of long operations is dispatched on window as
// "dalvorine:tien-do" events, before the answer of the call that reported it, and a folder dropped on the
// window as a "dalvorine:tha-thu-muc" event whose detail is { duong_dan }. A call's promise also has
// bo_qua(): the caller no longer wants that answer, which is then taken from the program but not parsed
// (the program has served the call all the same; only a small delta is read, to keep the base in step);
// the promise resolves with undefined, in call order.
// An answer that repeats much of the last one read with a state snapshot (the base) comes as only what
// differs (day_noi.hpp says the form): it is rebuilt here with the base's own rows and sample lists,
// so a caller sees equal parts as the very same objects. Every call names the base it was sent with; the
// program makes a delta only against that one, so a base is always here when its delta comes. Rows, the
// rows list and the sample lists of any snapshot are frozen: they may be handed out again.
(function () {
  "use strict";

  const dang_cho = new Map(); // call id -> {resolve, reject}
  let thu_tu = Promise.resolve(); // the last answer handed to its caller
  const giai_ma = new TextDecoder(); // UTF-8, as the program writes every answer
  // The last answer read that carried a snapshot: its call id and the parts a later delta may reuse.
  let co_so = null;
  const KHOA_LON = ["ket_qua", "file_mau_chon", "file_mau_bo_qua"];
  // Ids carry a per-document prefix: an answer to a call made before a reload must not be taken for
  // the answer to a call of the new document.
  const phien = Math.random().toString(36).slice(2);
  let so_tiep_theo = 1;

  function bao_tien_do(viec, xong, tong) {
    window.dispatchEvent(new CustomEvent("dalvorine:tien-do", { detail: { viec, xong, tong } }));
  }

  function bao_tha_thu_muc(duong_dan) {
    window.dispatchEvent(new CustomEvent("dalvorine:tha-thu-muc", { detail: { duong_dan } }));
  }

  // The answer's bytes, as they came: decoded and parsed only when the caller still wants them, so an
  // answer dropped while it loads costs the page no text decoding either.
  function lay_tra_loi(ma) {
    return new Promise((resolve, reject) => {
      const yeu_cau = new XMLHttpRequest();
      yeu_cau.open("GET", `dalvorine:tra-loi/${ma}`);
      yeu_cau.responseType = "arraybuffer";
      const that_bai = () => reject(new Error("Không nhận được câu trả lời của chương trình."));
      yeu_cau.onload = () => (yeu_cau.status === 200 || yeu_cau.status === 0 ? resolve(yeu_cau) : that_bai());
      yeu_cau.onerror = that_bai;
      yeu_cau.send();
    });
  }

  // Where an answer's snapshot sits: the answer itself when it has "ket_qua", else its "data" when that
  // has it. A delta's may hold null for its rows list, which the base then gives.
  function noi_chup(tra_loi) {
    const la_doi_tuong = (x) => x !== null && typeof x === "object" && !Array.isArray(x);
    if (!la_doi_tuong(tra_loi)) return null;
    if (Object.hasOwn(tra_loi, "ket_qua")) return tra_loi;
    return la_doi_tuong(tra_loi.data) && Object.hasOwn(tra_loi.data, "ket_qua") ? tra_loi.data : null;
  }

  // The snapshot of an answer; its rows list must be a list (the program's rule too).
  function chup_cua(tra_loi) {
    const chup = noi_chup(tra_loi);
    return chup && Array.isArray(chup.ket_qua) ? chup : null;
  }

  // `hang_moi`: the rows not taken from the base (which are frozen already).
  function dong_bang(chup, hang_moi) {
    for (const hang of hang_moi) Object.freeze(hang);
    for (const khoa of KHOA_LON) Object.freeze(chup[khoa]);
  }

  // [BASE_ID, KEPT_KEYS, RUNS, ANSWER] back into the answer; anything else is the answer as it is.
  // Also gives the rows that did not come from the base.
  function dung_lai(gia_tri) {
    if (!Array.isArray(gia_tri)) return { tra_loi: gia_tri, hang_moi: chup_cua(gia_tri)?.ket_qua ?? [] };
    const [ma_co_so, giu, chay, tra_loi] = gia_tri;
    const chup = noi_chup(tra_loi);
    if (!co_so || co_so.ma !== ma_co_so || !chup || !Array.isArray(giu) || !Array.isArray(chay)) {
      throw new Error("Câu trả lời của chương trình dựa trên một câu trả lời trước mà trang không còn giữ.");
    }
    const moi = giu.includes("ket_qua") ? [] : chup.ket_qua;
    for (const khoa of giu) {
      if (!KHOA_LON.includes(khoa)) throw new Error(`Câu trả lời của chương trình có khoá lạ: ${khoa}.`);
      chup[khoa] = co_so[khoa];
    }
    if (chay.length) {
      const hang = [];
      let j = 0;
      for (let r = 0; r < chay.length; r += 2) {
        const dau = hang.length;
        for (let k = 0; k < chay[r]; k++) hang.push(co_so.ket_qua[dau + k]);
        for (let n = 0; n < chay[r + 1]; n++) hang.push(moi[j++]);
      }
      if (j !== moi.length || hang.includes(undefined)) {
        throw new Error("Câu trả lời của chương trình không khớp với câu trả lời trước.");
      }
      chup.ket_qua = hang;
    }
    return { tra_loi, hang_moi: moi };
  }

  // Parses the bytes of call `ma`; an answer with a snapshot becomes the base.
  function doc_tra_loi(ma, byte) {
    const { tra_loi, hang_moi } = dung_lai(JSON.parse(giai_ma.decode(byte)));
    const chup = chup_cua(tra_loi);
    if (chup) {
      dong_bang(chup, hang_moi);
      co_so = { ma };
      for (const khoa of KHOA_LON) co_so[khoa] = chup[khoa];
    }
    return tra_loi;
  }

  // A dropped answer is not read, except a small delta against the base: read, it becomes the base, so the
  // next call, sent with it as its base, comes as a delta again rather than whole. Typing drops most of the
  // answers it overtakes, and each keeps the next one small this way. A whole answer or a large delta
  // dropped leaves the base as it was (the next answer then comes whole).
  const DOC_KHI_BO_TOI_DA = 1 << 20; // bytes
  function theo_kip_co_so(ma, byte) {
    if (byte.byteLength > DOC_KHI_BO_TOI_DA || new Uint8Array(byte, 0, 1)[0] !== 0x5b) return;
    try {
      doc_tra_loi(ma, byte);
    } catch {
      // dropped all the same; the base is unchanged
    }
  }

  function nhan_tra_loi(ma) {
    const cho = dang_cho.get(ma);
    if (!cho) return;
    dang_cho.delete(ma);
    const tra_loi = lay_tra_loi(ma);
    // Read (and so parsed) in its turn, unless the caller has dropped it by then.
    const xong = thu_tu
      .then(() => tra_loi)
      .then((yeu_cau) => {
        if (!cho.bo_qua) return doc_tra_loi(ma, yeu_cau.response);
        theo_kip_co_so(ma, yeu_cau.response);
        return undefined;
      });
    xong.then(cho.resolve, cho.reject);
    thu_tu = xong.catch(() => {});
  }

  // Qt installs its transport around document creation too; until it is there, look again shortly.
  const cau_noi = new Promise((resolve) => {
    let cho_ms = 1;
    (function ket_noi() {
      const qt = window.qt;
      if (!qt || !qt.webChannelTransport) {
        setTimeout(ket_noi, cho_ms);
        cho_ms = Math.min(cho_ms * 2, 100);
        return;
      }
      new QWebChannel(qt.webChannelTransport, (kenh) => {
        const doi_tuong = kenh.objects.cau_noi;
        doi_tuong.tra_loi.connect(nhan_tra_loi);
        doi_tuong.tien_do.connect(bao_tien_do);
        doi_tuong.tha_thu_muc.connect(bao_tha_thu_muc);
        resolve(doi_tuong);
      });
    })();
  });

  function goi(ten, doi_so) {
    const cho = { resolve: null, reject: null, bo_qua: false };
    const hua = cau_noi.then(
      (doi_tuong) =>
        new Promise((resolve, reject) => {
          const ma = `${phien}-${so_tiep_theo++}`;
          Object.assign(cho, { resolve, reject });
          dang_cho.set(ma, cho);
          doi_tuong.goi(ma, ten, JSON.stringify(doi_so), co_so ? co_so.ma : "");
        })
    );
    hua.bo_qua = () => {
      cho.bo_qua = true;
    };
    return hua;
  }

  // Any operation name becomes a call; the program answers unknown names with {"ok": false, ...}.
  // "then" stays undefined so that window.api itself is never mistaken for a promise.
  const api = new Proxy(Object.freeze(Object.create(null)), {
    get(_dich, ten) {
      if (typeof ten !== "string" || ten === "then") return undefined;
      return (...doi_so) => goi(ten, doi_so);
    },
  });
  Object.defineProperty(window, "api", { value: api, enumerable: true });
})();
