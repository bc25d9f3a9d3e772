// An outside CMSIS-DAP host (the npm package dapjs) driving an emulated probe through the
// test's loopback bridge: connect over SWD, read the DP IDR, the AP and its ROM table, halt,
// read the core registers and memory, and print what it saw as one JSON object. With
// CMSIS_DAP_PEER_TRACE naming a file, every packet is logged there.
'use strict';
const net = require('net');
const DAPjs = require('dapjs');

// dapjs's transport over the bridge's 'W' and 'R' frames.
class BridgeTransport {
    constructor(port, packetSize) {
        this.port = port;
        this.packetSize = packetSize;
        this.pending = Buffer.alloc(0);
        this.waiting = null;
    }
    open() {
        return new Promise((resolve, reject) => {
            this.socket = net.createConnection({host: '127.0.0.1', port: this.port}, resolve);
            this.socket.setNoDelay(true);
            this.socket.on('error', reject);
            this.socket.on('data', chunk => {
                this.pending = Buffer.concat([this.pending, chunk]);
                this.deliver();
            });
        });
    }
    close() {
        this.socket.end();
        return Promise.resolve();
    }
    deliver() {
        if (this.waiting && this.pending.length >= this.waiting.count) {
            const bytes = this.pending.subarray(0, this.waiting.count);
            this.pending = this.pending.subarray(this.waiting.count);
            const done = this.waiting.resolve;
            this.waiting = null;
            done(Buffer.from(bytes));
        }
    }
    receive(count) {
        return new Promise(resolve => {
            this.waiting = {count, resolve};
            this.deliver();
        });
    }
    async write(data) {
        const bytes = Buffer.from(ArrayBuffer.isView(data) ? data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength) : data);
        const packet = Buffer.alloc(Math.max(this.packetSize, bytes.length));
        bytes.copy(packet);
        if (process.env.CMSIS_DAP_PEER_TRACE)
            require('fs').appendFileSync(process.env.CMSIS_DAP_PEER_TRACE, '> ' + bytes.toString('hex') + '\n');
        const header = Buffer.from([0x57, packet.length & 0xFF, packet.length >> 8]);
        this.socket.write(Buffer.concat([header, packet]));
        const status = await this.receive(1);
        if (status[0] !== 0)
            throw new Error('the probe refused a packet');
    }
    async read() {
        this.socket.write(Buffer.from([0x52]));
        const header = await this.receive(2);
        const length = header[0] | header[1] << 8;
        if (length === 0)
            throw new Error('the probe sent no response');
        const bytes = await this.receive(length);
        if (process.env.CMSIS_DAP_PEER_TRACE)
            require('fs').appendFileSync(process.env.CMSIS_DAP_PEER_TRACE, '< ' + bytes.subarray(0, 16).toString('hex') + '\n');
        // dapjs slices the view's whole buffer, so the response gets a buffer of its own.
        return new DataView(new Uint8Array(bytes).buffer);
    }
}

// An AP register by its full address. dapjs's own readAP puts the whole address into the
// transfer request byte, whose bits 4-7 then ask for a value match instead of a read; so the
// bank goes to SELECT and only A[3:2] into the request, as the protocol wants. dapjs sends a
// data word after every request, reads too, so the read comes last; SELECT then goes back to
// bank 0, where dapjs's memory accesses expect it.
async function readApRegister(processor, address) {
    const values = await processor.proxy.transfer([
        {port: 0, mode: 0, register: 0x8, value: address & 0xF0},
        {port: 1, mode: 2, register: address & 0xC},
    ]);
    // Past dapjs's own SELECT cache, which still believes bank 0 is selected.
    await processor.proxy.transfer([{port: 0, mode: 0, register: 0x8, value: 0}]);
    return values[0] >>> 0;
}

async function main() {
    const args = process.argv.slice(2);
    const option = name => {
        const at = args.indexOf(name);
        return at >= 0 ? args[at + 1] : undefined;
    };
    const transport = new BridgeTransport(Number(option('--port')), Number(option('--packet-size') || 64));
    const processor = new DAPjs.CortexM(transport, 1 /* SWD */);
    const result = {};
    try {
        await processor.connect();
        result.dp_idr = await processor.readDP(0x0);
        result.ap_idr = await readApRegister(processor, 0xFC);
        const base = await readApRegister(processor, 0xF8);
        result.rom_base = (base & ~0xFFF) >>> 0;
        const entries = await processor.readBlock(result.rom_base, 16);
        result.rom_components = [];
        for (const entry of entries) {
            if (entry === 0)
                break;
            if (entry & 1)
                result.rom_components.push((result.rom_base + (entry & ~0xFFF)) >>> 0);
        }
        await processor.halt(true);
        result.halted = await processor.isHalted();
        const names = ['r0', 'r1', 'r2', 'r3', 'r4', 'r5', 'r6', 'r7', 'r8', 'r9', 'r10', 'r11', 'r12', 'sp', 'lr',
                       'pc', 'xpsr'];
        const values = await processor.readCoreRegisters(names.map((_, index) => index));
        result.registers = {};
        names.forEach((name, index) => { result.registers[name] = values[index] >>> 0; });
        result.memory = {};
        for (const item of args.filter((_, index) => args[index - 1] === '--memory')) {
            const [address, count] = item.split(':').map(Number);
            const words = await processor.readBlock(address, count);
            result.memory['0x' + address.toString(16).toUpperCase().padStart(8, '0')] = Array.from(words, word => word >>> 0);
        }
    } catch (error) {
        result.error = String(error && error.message || error);
    }
    try {
        await transport.close();
    } catch (error) {
        // the bridge may already be gone
    }
    process.stdout.write(JSON.stringify(result) + '\n');
}

main();
