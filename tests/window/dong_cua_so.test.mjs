// Closing the real window (under Xvfb) as a window manager asks it to, by WM_DELETE_WINDOW: with renames
// still undoable the window stays and the page asks, naming how many; "Ở lại" keeps it open; agreeing
// closes it and the program ends with success. With nothing to undo it closes at once.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, realpathSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { Cdp, cho_den } from "./cdp.mjs";
import { co_lenh, cong_trong, dung_chuong_trinh, mo_chuong_trinh, mo_xvfb } from "./xvfb.mjs";

const chuong_trinh = process.env.DALVORINE_EXE;
const bo_qua = !chuong_trinh
  ? "DALVORINE_EXE is not set"
  : !co_lenh("Xvfb") || !co_lenh("xwininfo") || !co_lenh("python3")
    ? "Xvfb, xwininfo or python3 is missing"
    : false;

// What a window manager sends when the user clicks the window's close button, through Xlib by ctypes.
const XIN_DONG = `
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
class Su(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5), ("pad", ctypes.c_char * 96)]
s = Su()
s.type = 33  # ClientMessage
s.window = int(sys.argv[1], 16)
s.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
s.format = 32
s.l[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, s.window, 0, 0, ctypes.byref(s))
x.XFlush(d)
`;

const moi = {};

function ma_cua_so() {
  const cay = execFileSync("xwininfo", ["-root", "-children"], { env: { ...process.env, DISPLAY: moi.man_hinh }, encoding: "utf8" });
  const dong = cay.split("\n").find((d) => d.includes('"Dalvorine": ("dalvorine" "Dalvorine")'));
  assert.ok(dong, cay);
  return dong.trim().split(/\s+/)[0];
}

function xin_dong() {
  execFileSync("python3", ["-c", XIN_DONG, ma_cua_so()], { env: { ...process.env, DISPLAY: moi.man_hinh }, timeout: 10_000 });
}

const da_ket_thuc = (ms) =>
  Promise.race([moi.ket_thuc, new Promise((r) => setTimeout(() => r(null), ms).unref())]);

async function mo(ten_file) {
  moi.thu_muc = realpathSync(mkdtempSync(path.join(tmpdir(), "dalvorine-dong-")));
  for (const ten of ten_file) writeFileSync(path.join(moi.thu_muc, ten), "x");
  const cong = await cong_trong();
  Object.assign(moi, mo_chuong_trinh(chuong_trinh, { cwd: moi.thu_muc, man_hinh: moi.man_hinh, cong }));
  moi.cdp = await Cdp.ket_noi(cong, "/web/index.html");
  await cho_den(() => moi.cdp.tinh("document.body.classList.contains('da-tai')"), { mo_ta: "the page's first render" });
}

function dong_chuong_trinh() {
  moi.cdp?.dong();
  dung_chuong_trinh(moi.app);
  if (moi.thu_muc) rmSync(moi.thu_muc, { recursive: true, force: true });
}

describe("closing the window", { skip: bo_qua }, () => {
  before(async () => Object.assign(moi, await mo_xvfb()));
  after(() => {
    dong_chuong_trinh();
    moi.xvfb?.kill("SIGKILL");
  });

  it("asks first while renames can be undone, naming how many, and closes when the user agrees", async () => {
    await mo(["CV_1.pdf", "CV_2.pdf"]);
    await moi.cdp.tinh("document.getElementById('nut-doi-ten').click()");
    await cho_den(() => moi.cdp.tinh("document.querySelector('#hop-xac-nhan.show') !== null"), { mo_ta: "the confirmation" });
    await moi.cdp.tinh("document.getElementById('nut-dong-y-doi-ten').click()");
    await cho_den(() => moi.cdp.tinh("!document.getElementById('nut-hoan-tac').hidden"), { mo_ta: "the undo button" });
    assert.equal(readdirSync(moi.thu_muc).filter((t) => t.startsWith("CV_1")).length, 1);

    xin_dong();
    await cho_den(() => moi.cdp.tinh("document.querySelector('#hop-dong-cua-so.show') !== null"), { mo_ta: "the question" });
    assert.equal(
      await moi.cdp.tinh("document.getElementById('noi-dung-dong').textContent"),
      "2 file của lượt đổi tên gần nhất vẫn có thể hoàn tác. Đóng cửa sổ thì không hoàn tác được nữa."
    );
    // "Ở lại": the window stays, well past the window's own wait for a silent page.
    await moi.cdp.tinh("document.getElementById('nut-o-lai').click()");
    assert.equal(await da_ket_thuc(6_000), null);

    xin_dong();
    await cho_den(() => moi.cdp.tinh("document.querySelector('#hop-dong-cua-so.show') !== null"), { mo_ta: "the question again" });
    moi.cdp.tinh("document.getElementById('nut-dong-y-dong').click()").catch(() => {});
    assert.deepEqual(await da_ket_thuc(30_000), { ma: 0, tin_hieu: null });
    dong_chuong_trinh();
  });

  it("closes at once with nothing to undo", async () => {
    await mo(["CV_1.pdf"]);
    xin_dong();
    assert.deepEqual(await da_ket_thuc(30_000), { ma: 0, tin_hieu: null });
  });
});
