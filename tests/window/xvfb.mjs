// What the window tests share: whether a command is there, a private X display (Xvfb), a free local port for the DevTools protocol,
// and the program started on that display with remote debugging, its output collected. Every wait is bounded.
import { execFileSync, spawn } from "node:child_process";
import { createServer } from "node:net";

// Whether a command is on the PATH.
export function co_lenh(ten) {
  try {
    execFileSync("sh", ["-c", `command -v ${ten}`], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  }
}

export function cong_trong() {
  return new Promise((resolve, reject) => {
    const may = createServer();
    may.on("error", reject);
    may.listen(0, "127.0.0.1", () => {
      const { port } = may.address();
      may.close(() => resolve(port));
    });
  });
}

// Xvfb picks a free display itself and writes its number on fd 3.
export function mo_xvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], {
      stdio: ["ignore", "ignore", "pipe", "pipe"],
    });
    let so = "";
    const dong_ho = setTimeout(() => reject(new Error("Xvfb did not start")), 30_000);
    xvfb.stdio[3].on("data", (du_lieu) => {
      so += du_lieu;
      if (so.includes("\n")) {
        clearTimeout(dong_ho);
        resolve({ xvfb, man_hinh: `:${so.trim()}` });
      }
    });
    xvfb.on("error", reject);
  });
}

// Starts `chuong_trinh` in `cwd` on `man_hinh` with the DevTools protocol on `cong`. Answers the child
// (its own process group, so that the web engine's helpers can be ended with it), a getter of its
// output so far, and a promise of how it ended.
export function mo_chuong_trinh(chuong_trinh, { cwd, man_hinh, cong, them_moi_truong = {} }) {
  const moi_truong = {
    ...process.env,
    DISPLAY: man_hinh,
    QTWEBENGINE_REMOTE_DEBUGGING: String(cong),
    QTWEBENGINE_DISABLE_SANDBOX: "1",
    ...them_moi_truong,
  };
  delete moi_truong.WAYLAND_DISPLAY;
  let nhat_ky = "";
  const app = spawn(chuong_trinh, [], { cwd, env: moi_truong, stdio: ["ignore", "pipe", "pipe"], detached: true });
  app.stdout.on("data", (d) => (nhat_ky += d));
  app.stderr.on("data", (d) => (nhat_ky += d));
  const ket_thuc = new Promise((resolve) => app.on("exit", (ma, tin_hieu) => resolve({ ma, tin_hieu })));
  return { app, nhat_ky: () => nhat_ky, ket_thuc };
}

// Ends the program's whole process group (web engine helpers may outlive it by a moment, holding its
// output open).
export function dung_chuong_trinh(app) {
  if (!app) return;
  try {
    process.kill(-app.pid, "SIGKILL");
  } catch {
    // already gone
  }
  app.stdout.destroy();
  app.stderr.destroy();
}
