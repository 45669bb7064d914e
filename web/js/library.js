// Browser services the game's C++ calls (linked with --js-library).
mergeInto(LibraryManager.library, {
  // HTTP over fetch with the desktop client's contract: a reply with any status succeeds; the
  // connect time-out runs until the reply's headers, the read time-out between body chunks, the
  // total one over everything; a body over the cap fails; an aborted request never answers.
  $tessHttp: {requests: {}},
  tess_http_start__deps: ['$tessHttp'],
  tess_http_start: function(id, method, url, headers, body, bodyLength, connectMs, readMs, totalMs, maxBytes) {
    var request = {controller: new AbortController(), timers: {}, status: 0, done: false};
    tessHttp.requests[id] = request;
    var init = {method: UTF8ToString(method), headers: {}, signal: request.controller.signal,
                redirect: 'follow', cache: 'no-store'};
    UTF8ToString(headers).split('\n').forEach(function(line) {
      var colon = line.indexOf(':');
      if (colon > 0) init.headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    });
    if (init.method === 'POST') init.body = HEAPU8.slice(body, body + bodyLength);
    function finish(bytes, error) {
      if (request.done) return;
      request.done = true;
      Object.keys(request.timers).forEach(function(k) { clearTimeout(request.timers[k]); });
      request.controller.abort();
      delete tessHttp.requests[id];
      var bodyPtr = 0, length = 0, errorPtr = 0;
      if (bytes) {
        length = bytes.length;
        bodyPtr = _malloc(Math.max(1, length));
        HEAPU8.set(bytes, bodyPtr);
      }
      if (error !== null) {
        var size = lengthBytesUTF8(error) + 1;
        errorPtr = _malloc(size);
        stringToUTF8(error, errorPtr, size);
      }
      _tess_http_done(id, request.status, bodyPtr, length, errorPtr);
    }
    function arm(name, ms, message) {
      clearTimeout(request.timers[name]);
      if (ms > 0) request.timers[name] = setTimeout(function() { finish(null, message); }, ms);
    }
    arm('connect', connectMs, 'connect time-out after ' + (connectMs / 1000).toFixed(1) + ' s');
    arm('total', totalMs, 'time-out after ' + (totalMs / 1000).toFixed(1) + ' s');
    fetch(UTF8ToString(url), init).then(function(response) {
      request.status = response.status;
      clearTimeout(request.timers.connect);
      var reader = response.body.getReader(), chunks = [], received = 0;
      var stall = 'read time-out: nothing received for ' + (readMs / 1000).toFixed(1) + ' s';
      arm('read', readMs, stall);
      function next() {
        return reader.read().then(function(step) {
          if (step.done) {
            var all = new Uint8Array(received), at = 0;
            chunks.forEach(function(c) { all.set(c, at); at += c.length; });
            finish(all, null);
            return;
          }
          received += step.value.length;
          if (received > maxBytes) {
            finish(null, 'response larger than ' + maxBytes + ' bytes');
            return;
          }
          chunks.push(step.value);
          arm('read', readMs, stall);
          return next();
        });
      }
      return next();
    }).catch(function(error) {
      finish(null, String(error && error.message || error));
    });
  },
  tess_http_abort__deps: ['$tessHttp'],
  tess_http_abort: function(id) {
    var request = tessHttp.requests[id];
    if (!request) return;
    request.done = true;
    Object.keys(request.timers).forEach(function(k) { clearTimeout(request.timers[k]); });
    request.controller.abort();
    delete tessHttp.requests[id];
  },

  // NATS over websocket for the network link (web/net/WebNatsLink.cpp), through nats.ws, which
  // is fetched the first time a link opens. What is asked before the first connection waits, in
  // order; a closed link calls nothing back.
  $tessLink: {links: {}, module: null},
  $tessLinkText: function(text) {
    var size = lengthBytesUTF8(text) + 1, ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },
  $tessLinkBytes: function(bytes) {
    var ptr = _malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, ptr);
    return ptr;
  },
  $tessLinkWhenConnected: function(link, f) {
    if (link.nc) f(link.nc);
    else link.waiting.push(f);
  },
  tess_link_open__deps: ['$tessLink', '$tessLinkText'],
  tess_link_open: function(id, servers, name, connectMs, reconnectMs, pingMs, maxPingsOut) {
    var list = UTF8ToString(servers).split('\n').filter(function(s) { return s; });
    var link = {nc: null, waiting: [], closed: false};
    tessLink.links[id] = link;
    // nats.ws names a server by host:port; the session knows it by its URL in the list.
    function urlOf(server) {
      var hostPort = String(server).replace(/^[a-z]+:\/\//, '');
      return list.find(function(u) { return u.replace(/^[a-z]+:\/\//, '') === hostPort; }) || String(server);
    }
    function tell(connected, url) {
      if (tessLink.links[id] === link) _tess_link_connection(id, connected ? 1 : 0, tessLinkText(url));
    }
    function watch(nc) {
      var statuses = nc.status()[Symbol.asyncIterator]();
      (function next() {
        statuses.next().then(function(step) {
          if (step.done) return;
          if (step.value.type === 'disconnect') tell(false, '');
          else if (step.value.type === 'reconnect') tell(true, urlOf(step.value.data));
          next();
        });
      })();
    }
    if (!tessLink.module) tessLink.module = import('./nats.js');
    tessLink.module.then(function(nats) {
      // The list is the cluster's seeds: the servers' own advertised addresses are not used.
      return nats.connect({servers: list, name: UTF8ToString(name), noEcho: true, reconnect: true,
        maxReconnectAttempts: -1, reconnectTimeWait: reconnectMs, timeout: connectMs, pingInterval: pingMs,
        maxPingOut: maxPingsOut, waitOnFirstConnect: true, ignoreClusterUpdates: true});
    }).then(function(nc) {
      if (link.closed) {
        nc.close();
        return;
      }
      link.nc = nc;
      tell(true, urlOf(nc.getServer()));
      watch(nc);
      link.waiting.splice(0).forEach(function(f) { f(nc); });
    }).catch(function(error) {
      console.warn('versus link: ' + (error && error.message || error));
    });
  },
  tess_link_close__deps: ['$tessLink'],
  tess_link_close: function(id) {
    var link = tessLink.links[id];
    if (!link) return;
    link.closed = true;
    delete tessLink.links[id];
    if (link.nc) link.nc.close().catch(function() {});
  },
  tess_link_subscribe__deps: ['$tessLink', '$tessLinkText', '$tessLinkBytes', '$tessLinkWhenConnected'],
  tess_link_subscribe: function(id, subject, queue) {
    var link = tessLink.links[id];
    if (!link) return;
    var options = {callback: function(error, msg) {
      if (error || tessLink.links[id] !== link) return;
      _tess_link_message(id, tessLinkText(msg.subject), tessLinkBytes(msg.data), msg.data.length,
                         msg.reply ? tessLinkText(msg.reply) : 0);
    }};
    if (UTF8ToString(queue)) options.queue = UTF8ToString(queue);
    var name = UTF8ToString(subject);
    tessLinkWhenConnected(link, function(nc) { nc.subscribe(name, options); });
  },
  tess_link_publish__deps: ['$tessLink', '$tessLinkWhenConnected'],
  tess_link_publish: function(id, subject, data, length, reply) {
    var link = tessLink.links[id];
    if (!link) return 0;
    var name = UTF8ToString(subject), bytes = HEAPU8.slice(data, data + length), to = UTF8ToString(reply);
    tessLinkWhenConnected(link, function(nc) {
      try {
        nc.publish(name, bytes, to ? {reply: to} : undefined);
      } catch (e) {
        // Closed or draining: what a link that is going away sends is lost, as on the desktop.
      }
    });
    return 1;
  },
  tess_link_request__deps: ['$tessLink', '$tessLinkBytes', '$tessLinkWhenConnected'],
  tess_link_request: function(id, requestId, subject, data, length, timeoutMs) {
    var link = tessLink.links[id];
    if (!link) return;
    var name = UTF8ToString(subject), bytes = HEAPU8.slice(data, data + length), answered = false;
    function answer(reply) {
      if (answered) return;
      answered = true;
      clearTimeout(timer);
      if (tessLink.links[id] !== link) return;
      if (reply) _tess_link_reply(id, requestId, tessLinkBytes(reply), reply.length);
      else _tess_link_reply(id, requestId, 0, -1);
    }
    // Not connected within the time-out counts as no reply.
    var timer = setTimeout(function() { answer(null); }, timeoutMs);
    tessLinkWhenConnected(link, function(nc) {
      nc.request(name, bytes, {timeout: timeoutMs}).then(function(m) { answer(m.data); }, function() { answer(null); });
    });
  },
  tess_link_flush__deps: ['$tessLink'],
  tess_link_flush: function(id) {
    var link = tessLink.links[id];
    if (link && link.nc) link.nc.flush().catch(function() {});
  },
});
