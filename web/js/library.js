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
});
