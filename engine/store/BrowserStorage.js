// Local storage for engine/store/BrowserStorage.cpp. Byte strings cross as char codes 0-255.
// Results: 1 done, 0 refused (storage full), -1 storage unavailable.
mergeInto(LibraryManager.library, {
  $hexStorageText: function(pointer, length) {
    let text = '';
    for (let at = 0; at < length; at += 8192) {
      const end = Math.min(length, at + 8192);
      text += String.fromCharCode.apply(null, HEAPU8.subarray(pointer + at, pointer + end));
    }
    return text;
  },
  $hexStorageOutcome: function(error) {
    return error && (error.name === 'QuotaExceededError' || error.code === 22) ? 0 : -1;
  },

  hex_storage_available: function() {
    try {
      return window.localStorage ? 1 : 0;
    } catch (error) {
      return 0;
    }
  },

  // Every key of the store (entries under "<name>#", the journal "<name>!journal") written into one
  // malloc'ed block, records of [kind byte][u32 key length][key][u32 value length][value]; kind 'e'
  // an entry, 'j' the journal, 'x' an entry holding characters above 255. The block's size goes to
  // *sizeOut; the caller frees it.
  hex_storage_load__deps: ['$hexStorageText', 'malloc'],
  hex_storage_load: function(name, nameLength, sizeOut) {
    let storage;
    try {
      storage = window.localStorage;
    } catch (error) {
      return 0;
    }
    const prefix = hexStorageText(name, nameLength);
    const entryPrefix = prefix + '#';
    const journalKey = prefix + '!journal';
    const wide = (text) => { for (let i = 0; i < text.length; ++i) if (text.charCodeAt(i) > 255) return true; return false; };
    const found = [];
    let size = 0;
    for (let i = 0; i < storage.length; ++i) {
      const key = storage.key(i);
      if (key === null) continue;
      let kind;
      let storeKey;
      if (key === journalKey) {
        kind = 106;  // 'j'
        storeKey = '';
      } else if (key.startsWith(entryPrefix)) {
        kind = 101;  // 'e'
        storeKey = key.substring(entryPrefix.length);
      } else {
        continue;
      }
      let value = storage.getItem(key);
      if (value === null) continue;
      if (wide(storeKey) || wide(value)) {
        kind = 120;  // 'x'
        if (wide(storeKey)) storeKey = '';
        value = '';
      }
      found.push({kind: kind, key: storeKey, value: value});
      size += 9 + storeKey.length + value.length;
    }
    const block = _malloc(Math.max(size, 1));
    if (!block) return 0;
    const view = new DataView(HEAPU8.buffer);
    let at = block;
    const put = (text) => {
      view.setUint32(at, text.length, true);
      at += 4;
      for (let i = 0; i < text.length; ++i) HEAPU8[at++] = text.charCodeAt(i);
    };
    // Plain loops: the minifier of emscripten 3.1.6 mangles destructuring in for-of.
    for (let i = 0; i < found.length; ++i) {
      HEAPU8[at++] = found[i].kind;
      put(found[i].key);
      put(found[i].value);
    }
    HEAP32[sizeOut >> 2] = size;
    return block;
  },

  hex_storage_set__deps: ['$hexStorageText', '$hexStorageOutcome'],
  hex_storage_set: function(key, keyLength, value, valueLength) {
    try {
      window.localStorage.setItem(hexStorageText(key, keyLength), hexStorageText(value, valueLength));
      return 1;
    } catch (error) {
      return hexStorageOutcome(error);
    }
  },

  hex_storage_remove__deps: ['$hexStorageText'],
  hex_storage_remove: function(key, keyLength) {
    try {
      window.localStorage.removeItem(hexStorageText(key, keyLength));
      return 1;
    } catch (error) {
      return -1;
    }
  },

  // Removes every key that starts with the prefix.
  hex_storage_remove_prefix__deps: ['$hexStorageText'],
  hex_storage_remove_prefix: function(prefix, prefixLength) {
    try {
      const storage = window.localStorage;
      const start = hexStorageText(prefix, prefixLength);
      const doomed = [];
      for (let i = 0; i < storage.length; ++i) {
        const key = storage.key(i);
        if (key !== null && key.startsWith(start)) doomed.push(key);
      }
      for (let i = 0; i < doomed.length; ++i) storage.removeItem(doomed[i]);
      return 1;
    } catch (error) {
      return -1;
    }
  },
});
