// Debian's Chromium for the browser test and the audit: headless, drawing with SwiftShader (no GPU,
// no display), in a profile of its own that goes with it. TOYBOX_CHROMIUM names another build.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

export function chromiumPath() {
  if (process.env.TOYBOX_CHROMIUM) return process.env.TOYBOX_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

// The browser, and `close()` that ends it, `server` with it, and removes its profile.
export async function launchChromium(server, extraFlags = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'toybox-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...extraFlags];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args: flags,
                                          userDataDir: profile});
  const close = async () => {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return {browser, close};
}
