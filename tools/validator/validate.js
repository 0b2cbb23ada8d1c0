#!/usr/bin/env node
// Validates every .glb below a folder with the Khronos glTF validator.
// Usage: node validate.js FOLDER [--warnings]. Exits 1 when any file has an error (or a
// warning, with --warnings), 2 on bad usage or an empty folder.
'use strict';
const fs = require('fs');
const path = require('path');
const validator = require('gltf-validator');

function listGlb(dir) {
  const out = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) out.push(...listGlb(full));
    else if (entry.name.endsWith('.glb')) out.push(full);
  }
  return out;
}

async function main() {
  const args = process.argv.slice(2);
  const strict = args.includes('--warnings');
  const dir = args.find((a) => !a.startsWith('--'));
  if (!dir || !fs.existsSync(dir)) {
    console.error('usage: validate.js FOLDER [--warnings]');
    return 2;
  }
  const files = listGlb(dir);
  if (files.length === 0) {
    console.error(`no .glb files below ${dir}`);
    return 2;
  }
  let failed = 0;
  for (const file of files) {
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {
      uri: path.basename(file),
      maxIssues: 50,
    });
    const { numErrors, numWarnings, messages } = report.issues;
    const bad = numErrors > 0 || (strict && numWarnings > 0);
    if (bad) {
      failed++;
      console.error(`${path.relative(dir, file)}: ${numErrors} errors, ${numWarnings} warnings`);
      for (const m of messages) console.error(`  [${m.severity}] ${m.code} ${m.pointer || ''}: ${m.message}`);
    }
  }
  console.log(`${files.length} files checked, ${failed} with problems`);
  return failed > 0 ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => { console.error(String(e)); process.exit(2); });
