// The script of the modern estimate runs as a classic script in the visitor's browser; its unit
// test (tests/page) and these config files are modules for node. The patterns hold from the
// repository's root, where the test run lints with -c src/page/web/eslint.config.js.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    files: ['**/estimate.js', '**/estimate-rules.js', '**/estimate-link.js', '**/estimate-print.js'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'script',
      globals: globals.browser,
    },
    rules: {
      // The block may be pasted into any page: a global name could clash with the host's.
      'no-implicit-globals': 'error',
      eqeqeq: 'error',
      'prefer-const': 'error',
      'no-var': 'error',
    },
  },
  {
    files: ['**/*.config.js', '**/*.mjs'],
    languageOptions: {
      ecmaVersion: 'latest',
      sourceType: 'module',
      globals: globals.node,
    },
  },
];
