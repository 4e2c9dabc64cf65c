// The built server driven by the MCP TypeScript SDK's own client, as an
// assistant app would: the SDK starts pallix-mcp over stdio, checks every
// answer against the protocol's schemas (the tool list included), and we check
// what the tools did: workbooks that open, verdicts in them, and the refusals
// an assistant shows its user.
//
// Run by run_sdk_client.sh, which installs the SDK beside this file. Reads:
//   PALLIX_BUNDLE      the built Pallix.app
//   PALLIX_PDFS        a few PDFs (space separated) to convert
//   PALLIX_CHECK_BOOK  check_workbook.py; PALLIX_PYTHON runs it
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const bundle = process.env.PALLIX_BUNDLE;
const server = path.join(bundle, "Contents/MacOS/pallix-mcp");
const agent = path.join(bundle, "Contents/MacOS/pallix-agent");
const pdfs = process.env.PALLIX_PDFS.split(" ").filter(Boolean);
const conversionTimeout = 300_000; // a slow machine under a parallel test run

let failures = 0;
async function step(name, body) {
  try {
    await body();
    console.log(`ok   ${name}`);
  } catch (error) {
    failures += 1;
    console.log(`FAIL ${name}\n     ${String(error?.stack ?? error).replaceAll("\n", "\n     ")}`);
  }
}

// A user of our own: a home with its Downloads, a granted folder of PDFs, and
// a folder that was never granted.
const homes = [];
function makeHome(accessOn) {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), "pallix-e2e-"));
  homes.push(home);
  const granted = path.join(home, "statements");
  const elsewhere = path.join(home, "elsewhere");
  for (const dir of [path.join(home, "Downloads"), granted, elsewhere]) fs.mkdirSync(dir, { recursive: true });
  for (const pdf of pdfs) fs.copyFileSync(pdf, path.join(granted, path.basename(pdf)));
  fs.copyFileSync(pdfs[0], path.join(elsewhere, path.basename(pdfs[0])));
  const env = { ...process.env, HOME: home };
  if (accessOn) {
    execFileSync(agent, ["on"], { env });
    execFileSync(agent, ["grant", granted], { env });
  }
  return { home, granted, elsewhere, env };
}

// The server's environment: the throwaway home and the test run's own
// settings (fonts, locale, time zone), nothing else of the caller's.
function serverEnv(home) {
  const env = { HOME: home, PATH: process.env.PATH ?? "/usr/bin:/bin" };
  for (const name of ["FONTCONFIG_FILE", "LC_ALL", "LANG", "TZ", "OMP_THREAD_LIMIT"]) {
    if (process.env[name] !== undefined) env[name] = process.env[name];
  }
  return env;
}

async function connect(command, home) {
  const transport = new StdioClientTransport({ command, args: [], env: serverEnv(home), stderr: "inherit" });
  const client = new Client({ name: "pallix-e2e", version: "1.0.0" });
  await client.connect(transport);
  return { client, transport };
}

function resultText(result) {
  assert.ok(Array.isArray(result.content) && result.content.length > 0, "a tool result has content");
  return result.content.map((part) => part.text ?? "").join("\n");
}

async function call(client, name, args) {
  return client.callTool({ name, arguments: args }, undefined, { timeout: conversionTimeout });
}

function checkWorkbooks(books) {
  execFileSync(process.env.PALLIX_PYTHON, [process.env.PALLIX_CHECK_BOOK, ...books], { stdio: "inherit" });
}

function stem(pdf) {
  return path.basename(pdf, ".pdf");
}

async function conversions() {
  const user = makeHome(true);
  const { client } = await connect(server, user.home);
  try {
    await step("tools/list: both tools, schemas the SDK accepts", async () => {
      const { tools } = await client.listTools();
      const names = tools.map((tool) => tool.name).sort();
      assert.deepEqual(names, ["convert_batch", "convert_pdf"]);
      for (const tool of tools) {
        assert.equal(tool.inputSchema.type, "object");
        assert.ok(tool.inputSchema.required.includes("output_folder"), `${tool.name} requires output_folder`);
      }
    });

    await step("convert_pdf: writes a workbook with a Checks sheet and verdicts", async () => {
      const pdf = path.join(user.granted, path.basename(pdfs[0]));
      const out = path.join(user.granted, "one");
      const result = await call(client, "convert_pdf", { path: pdf, output_folder: out, check_report: true });
      const text = resultText(result);
      assert.equal(result.isError, false, text);
      const book = path.join(out, `${stem(pdf)}.xlsx`);
      assert.ok(text.includes(book), `the answer names ${book}:\n${text}`);
      assert.match(text, /\b(TIE|MISMATCH|UNCHECKED)\b/, "the answer gives a verdict");
      assert.ok(fs.existsSync(path.join(out, `${stem(pdf)}.checked.pdf`)), "the marked copy is written");
      checkWorkbooks([book]);
    });

    await step("convert_batch: one workbook per PDF of the folder", async () => {
      const out = path.join(user.home, "Downloads", "batch");
      const result = await call(client, "convert_batch", { folder: user.granted, output_folder: out, format: "both" });
      const text = resultText(result);
      assert.equal(result.isError, false, text);
      const books = pdfs.map((pdf) => path.join(out, `${stem(pdf)}.xlsx`));
      for (const pdf of pdfs) {
        assert.ok(fs.existsSync(path.join(out, `${stem(pdf)}.docx`)), `the Word file for ${stem(pdf)} is written`);
      }
      checkWorkbooks(books);
    });

    await step("convert_pdf outside the granted places: refused, nothing written", async () => {
      const pdf = path.join(user.elsewhere, path.basename(pdfs[0]));
      const out = path.join(user.elsewhere, "out");
      const result = await call(client, "convert_pdf", { path: pdf, output_folder: out });
      assert.equal(result.isError, true);
      assert.match(resultText(result), /^Pallix cannot reach .*Nothing was converted\.$/s);
      assert.ok(!fs.existsSync(out), "no output folder was made");
    });

    await step("convert_pdf on a missing file: refused, saying so", async () => {
      const missing = path.join(user.granted, "missing.pdf");
      const result = await call(client, "convert_pdf", { path: missing, output_folder: path.join(user.granted, "o") });
      assert.equal(result.isError, true);
      assert.equal(resultText(result), `No PDF at ${missing}.`);
    });
  } finally {
    await client.close();
  }
}

async function accessOff() {
  const user = makeHome(false);
  const { client } = await connect(server, user.home);
  try {
    await step("access off: every call refused, nothing written", async () => {
      const out = path.join(user.granted, "out");
      const result = await call(client, "convert_pdf", {
        path: path.join(user.granted, path.basename(pdfs[0])),
        output_folder: out,
      });
      assert.equal(result.isError, true);
      assert.match(resultText(result), /^AI assistant access is off\. .*Nothing was converted\.$/s);
      assert.ok(!fs.existsSync(out), "no output folder was made");
    });
  } finally {
    await client.close();
  }
}

// A bundle of its own whose engine never finishes: it notes its process id in
// the output folder (the one place it may write) and waits.
function slowBundle(root) {
  const macos = path.join(root, "Pallix.app/Contents/MacOS");
  const engineDir = path.join(root, "Pallix.app/Contents/Helpers/pallix-core.app/Contents/MacOS");
  fs.mkdirSync(macos, { recursive: true });
  fs.mkdirSync(engineDir, { recursive: true });
  fs.copyFileSync(server, path.join(macos, "pallix-mcp"));
  fs.chmodSync(path.join(macos, "pallix-mcp"), 0o755);
  const engine = path.join(engineDir, "pallix-core");
  fs.writeFileSync(
    engine,
    '#!/bin/sh\nout=""\nwhile [ $# -gt 0 ]; do [ "$1" = "-o" ] && out="$2"; shift; done\n' +
      'mkdir -p "$out" && echo $$ > "$out/engine.pid"\nexec sleep 600\n',
  );
  fs.chmodSync(engine, 0o755);
  return path.join(macos, "pallix-mcp");
}

function running(pid) {
  try {
    const state = fs.readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1][0];
    return state !== "Z";
  } catch {
    return false;
  }
}

async function waitFor(what, test, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const value = test();
    if (value) return value;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`gave up waiting for ${what}`);
}

// What the documented cancellation promises: the SDK's abort sends
// notifications/cancelled; the server stops the engine, ends the call with a
// refusal saying it was cancelled, and answers a ping meanwhile and after.
async function cancelledCall() {
  const user = makeHome(true);
  const slowServer = slowBundle(path.join(user.home, "slow"));
  const { client, transport } = await connect(slowServer, user.home);
  const replies = new Map();
  const sentIds = [];
  const send = transport.send.bind(transport);
  transport.send = (message, options) => {
    if (message.method === "tools/call") sentIds.push(message.id);
    return send(message, options);
  };
  const deliver = transport.onmessage;
  transport.onmessage = (message) => {
    if (message.id !== undefined) replies.set(message.id, message);
    deliver?.(message);
  };
  let pid = 0;
  try {
    await step("cancelled long call: engine stopped, refusal says cancelled, ping answered", async () => {
      const out = path.join(user.granted, "slow-out");
      const abort = new AbortController();
      const pdf = path.join(user.granted, path.basename(pdfs[0]));
      const pending = client.callTool(
        { name: "convert_pdf", arguments: { path: pdf, output_folder: out } },
        undefined,
        { signal: abort.signal, timeout: conversionTimeout },
      );
      pending.catch(() => {});
      const pidFile = path.join(out, "engine.pid");
      const started = () => fs.existsSync(pidFile) && fs.readFileSync(pidFile, "utf8").trim();
      pid = Number(await waitFor("the engine to start", started, 20_000));
      await client.ping({ timeout: 5_000 });
      abort.abort("the user stopped it");
      await assert.rejects(pending);
      await waitFor(`engine ${pid} to be stopped`, () => !running(pid), 15_000);
      const reply = await waitFor("the call's refusal", () => replies.get(sentIds.at(-1)), 15_000);
      assert.equal(reply.result?.isError, true, JSON.stringify(reply));
      assert.match(resultText(reply.result), /cancel/i);
      await client.ping({ timeout: 5_000 });
    });
  } finally {
    await client.close();
    // A server that failed to stop its engine must not leave it behind the test.
    if (pid && running(pid)) process.kill(pid, "SIGKILL");
  }
}

await conversions();
await accessOff();
await cancelledCall();
if (failures === 0) {
  for (const home of homes) fs.rmSync(home, { recursive: true, force: true });
} else {
  console.log(`kept for a look: ${homes.join(" ")}`);
}
process.exit(failures === 0 ? 0 : 1);
