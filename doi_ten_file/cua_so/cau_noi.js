// window.api inside the program's window. Injected at document creation, before any page script, after
// Qt's qwebchannel.js. Every operation goes to the program as (call id, name, JSON arguments) and
// resolves with the parsed JSON answer; calls made before the channel is up wait for it, in order.
// Progress of long operations is dispatched on window as "dalvorine:tien-do" events, and a folder dropped on
// the window as a "dalvorine:tha-thu-muc" event whose detail is { duong_dan }.
(function () {
  "use strict";

  const dang_cho = new Map(); // call id -> resolve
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

  function nhan_tra_loi(ma, tra_loi_json) {
    const resolve = dang_cho.get(ma);
    if (!resolve) return;
    dang_cho.delete(ma);
    resolve(JSON.parse(tra_loi_json));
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
    return cau_noi.then(
      (doi_tuong) =>
        new Promise((resolve) => {
          const ma = `${phien}-${so_tiep_theo++}`;
          dang_cho.set(ma, resolve);
          doi_tuong.goi(ma, ten, JSON.stringify(doi_so));
        })
    );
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
