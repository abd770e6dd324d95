// The page as a web audit sees it: Lighthouse (mobile, its default throttling) against Debian's
// Chromium, the site served by a compressing host. Adds the four scores (0 to 100) to the
// figures file and lists every audit that missed, for a look.
//
//   node audit.mjs SITE_FOLDER FIGURES_FILE
import fs from 'node:fs';

import lighthouse from 'lighthouse';

import {launchChromium} from './chromium.mjs';
import {serveFolder} from './serve.mjs';

const [site, figuresFile] = process.argv.slice(2);

async function main() {
  const server = await serveFolder(site, {compress: true});
  const {browser, close} = await launchChromium(server, ['--remote-debugging-port=0']);
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const result = await lighthouse(server.url, {port, output: 'json', logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo']});
    const scores = {};
    for (const [name, category] of Object.entries(result.lhr.categories)) scores[name] = Math.round(category.score * 100);
    const missed = Object.values(result.lhr.audits)
        .filter((audit) => audit.score !== null && audit.score < 0.9 && audit.scoreDisplayMode !== 'informative')
        .map((audit) => `${audit.id}: ${audit.title}${audit.displayValue ? ` (${audit.displayValue})` : ''}`);
    const figures = fs.existsSync(figuresFile) ? JSON.parse(fs.readFileSync(figuresFile, 'utf8')) : {};
    figures.audit = {lighthouse: result.lhr.lighthouseVersion, scores, missed};
    fs.writeFileSync(figuresFile, JSON.stringify(figures, null, 1));
    console.log(JSON.stringify(figures.audit, null, 1));
  } finally {
    await close();
  }
}

main().catch((error) => {
  console.error(`FAILED: ${error.stack || error}`);
  process.exit(1);
});
