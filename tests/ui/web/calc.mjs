// The Linux console program pivek-calc as the reference of the page's
// results: the same trips, the nine result texts, the two colours and the
// error message of each.
import { spawnSync } from "node:child_process";
import { env } from "./pivekpage.mjs";

// One line per trip (ten texts) → { texts: [9], colours: [range, power], error }.
export function pivekCalc(trips, separator) {
  const input = trips.map((t) => t.join("\t") + "\n").join("");
  const run = spawnSync(env("PIVEK_CALC"), ["--separator", separator], { input, encoding: "utf8", maxBuffer: 1 << 28 });
  if (run.status !== 0) throw new Error(`pivek-calc failed: ${run.stderr}`);
  return run.stdout
    .split("\n")
    .filter((line) => line !== "")
    .map((line) => {
      const f = line.split("\t");
      return { texts: f.slice(0, 9), colours: [f[9], f[10]], error: f[11] };
    });
}
