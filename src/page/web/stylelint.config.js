// The standard rules, but for three whose fix would change the bytes of every page: the page
// carries this style byte for byte as it did when it was written in C++.
export default {
  extends: ['stylelint-config-standard'],
  rules: {
    // Quoting the value would add bytes to every block for no change in meaning.
    'selector-attribute-quotes': null,
    // Moving rules would change the bytes; where rules overlap, the more specific one is meant
    // to win (a heading of the quote stays bold over the plain cell rule that follows).
    'no-descending-specificity': null,
    // max-width also works in the older phone browsers that lack range queries.
    'media-feature-range-notation': 'prefix',
  },
};
