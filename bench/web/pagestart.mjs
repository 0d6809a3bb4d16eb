// What the web benchmarks share: the median, and the time to the page's
// first results.

export const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Milliseconds from the navigation's start to the range line's result,
// as the page's own clock (performance.now) counts them.
export async function firstResults(page, url) {
  await page.evaluateOnNewDocument(() => {
    new MutationObserver((_, observer) => {
      const line = document.getElementById("Label_reichweite");
      if (line && line.textContent.startsWith("Reichweite:")) {
        window.pivekFirstResults = performance.now();
        observer.disconnect();
      }
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.pivekFirstResults !== undefined);
  return page.evaluate(() => window.pivekFirstResults);
}

// A browser context whose service worker has installed the site at `url`
// and is ready: its later pages are served by the worker.
export async function workerContext(browser, url) {
  const context = await browser.createBrowserContext();
  const first = await context.newPage();
  await first.goto(url, { waitUntil: "load" });
  await first.evaluate(() => navigator.serviceWorker.ready);
  await first.close();
  return context;
}
