// Copies of the game service (the native program) on a cluster, each started with its own name
// and stopped by PID; up once every copy says it is serving.
import {spawn} from 'node:child_process';
import path from 'node:path';
import {ROOT} from './GamePage.mjs';

const SERVICE = process.env.TESS_SERVICE || path.join(ROOT, 'build/service/tessaroo_service');
const WAIT_MS = 180000;

export class ServiceCopies {
  static async start(servers, count = 2) {
    const copies = new ServiceCopies();
    copies.processes = [];
    await Promise.all(Array.from({length: count}, (_, i) => new Promise((resolve, reject) => {
      const child = spawn(SERVICE, ['--servers', servers.join(','), '--name', `service${i + 1}`], {stdio: ['ignore', 'ignore', 'pipe']});
      copies.processes.push(child);
      let said = '';
      const timer = setTimeout(() => reject(new Error(`service${i + 1} did not serve: ${said.slice(-500)}`)), WAIT_MS);
      child.stderr.on('data', (chunk) => {
        said += String(chunk);
        if (said.includes('serving')) {
          clearTimeout(timer);
          resolve();
        }
      });
      child.on('exit', (code) => reject(new Error(`service${i + 1} ended (${code}): ${said.slice(-500)}`)));
    })));
    return copies;
  }

  stop() {
    for (const child of this.processes) {
      if (child.exitCode === null) process.kill(child.pid, 'SIGTERM');
    }
  }
}
