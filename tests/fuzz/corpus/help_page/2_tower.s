0 arrow0 0.036
<Click the tower button down here to build your first snowball tower.>
