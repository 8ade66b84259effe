// The same hub frames through the protocol's reference JavaScript client: its JSON hub protocol parses
// each frame and every invocation is dispatched by lower-cased target to a handler that checks the
// payload's origin against a set of own ids, as our client does. Prints the best of several runs.
// Usage: node reference_parse.js <node_modules folder> <frames file (one frame per line)> [runs]
'use strict';
const fs = require('fs');
const path = require('path');

const [modules, framesFile, runsText] = process.argv.slice(2);
const signalR = require(path.join(modules, '@microsoft/signalr'));
const frames = fs.readFileSync(framesFile, 'utf8').split('\n').filter((line) => line.length > 0);
const runs = Number(runsText || 7);

const protocol = new signalR.JsonHubProtocol();
const logger = signalR.NullLogger.instance;
const ownIds = new Map();
let delivered = 0;
const handlers = new Map();
const handler = (payload) => {
  const origin = payload && payload.origin;
  if (typeof origin === 'string' && ownIds.delete(origin.toLowerCase())) return;
  delivered++;
};
for (const frame of frames) {
  for (const message of protocol.parseMessages(frame, logger)) {
    if (message.type === signalR.MessageType.Invocation) handlers.set(message.target.toLowerCase(), [handler]);
  }
}

function run() {
  let events = 0;
  const start = process.hrtime.bigint();
  for (const frame of frames) {
    for (const message of protocol.parseMessages(frame, logger)) {
      if (message.type !== signalR.MessageType.Invocation) continue;
      const list = handlers.get(message.target.toLowerCase());
      if (list === undefined) continue;
      for (const h of list.slice()) h.apply(null, message.arguments);
      events++;
    }
  }
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  return { events, seconds };
}

let best = null;
for (let i = 0; i < runs; i++) {
  const result = run();
  if (best === null || result.seconds < best.seconds) best = result;
}
process.stdout.write(JSON.stringify({ events: best.events, seconds: best.seconds,
  eventsPerSecond: best.events / best.seconds, delivered }) + '\n');
