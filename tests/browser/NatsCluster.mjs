// Real nats-server processes with JetStream, clustered on free loopback ports, each with a plain
// websocket listener beside its client port (browsers speak NATS over websocket; TLS there is a
// setting of a real deployment, not of these loopback tests). Stopped by PID; the folder goes.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const WAIT_MS = 180000;

export function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

export class NatsCluster {
  static async start(size = 3) {
    const cluster = new NatsCluster();
    cluster.dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tess-browser-nats-'));
    cluster.servers = [];
    for (let i = 0; i < size; i += 1) {
      cluster.servers.push({client: await freePort(), route: await freePort(), http: await freePort(), ws: await freePort()});
    }
    cluster.servers.forEach((s, i) => {
      const config = path.join(cluster.dir, `server${i}.conf`);
      fs.writeFileSync(config, [
        `server_name: s${i}`, `listen: 127.0.0.1:${s.client}`, `http: 127.0.0.1:${s.http}`,
        `jetstream { store_dir: "${path.join(cluster.dir, `store${i}`)}" }`,
        `websocket { listen: "127.0.0.1:${s.ws}", no_tls: true }`,
        'cluster {', '  name: tess', `  listen: 127.0.0.1:${s.route}`, '  routes: [',
        ...cluster.servers.map((o) => `    nats-route://127.0.0.1:${o.route}`), '  ]', '}', ''].join('\n'));
      s.process = spawn('nats-server', ['-c', config, '-l', path.join(cluster.dir, `server${i}.log`)], {stdio: 'ignore'});
    });
    await cluster.waitHealthy();
    return cluster;
  }

  // For the desktop programs and the service: nats://...; for the browser: ws://...
  natsUrls() { return this.servers.map((s) => `nats://127.0.0.1:${s.client}`); }
  wsUrls() { return this.servers.map((s) => `ws://127.0.0.1:${s.ws}`); }

  async waitHealthy() {
    const until = Date.now() + WAIT_MS;
    for (;;) {
      const answers = await Promise.all(this.servers.map((s) =>
        fetch(`http://127.0.0.1:${s.http}/healthz`).then((r) => r.ok, () => false)));
      if (answers.every((ok) => ok)) return;
      if (Date.now() > until) throw new Error(`the NATS cluster did not come up (logs in ${this.dir})`);
      await new Promise((r) => setTimeout(r, 200));
    }
  }

  stop() {
    for (const s of this.servers) {
      if (s.process && s.process.exitCode === null) process.kill(s.process.pid, 'SIGTERM');
    }
    return Promise.all(this.servers.map((s) => (s.process.exitCode !== null ? null
      : new Promise((r) => s.process.once('exit', r))))).then(() => fs.rmSync(this.dir, {recursive: true, force: true}));
  }
}
